#include "app/cards/card_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cmath>

#include "app/cards/add_text_window.h"
#include "app/cards/card_canvas.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "cards/card_background.h"
#include "cards/card_renderer.h"
#include "cards/card_text.h"
#include "cards/colour_number.h"
#include "cards/picture_files.h"
#include "platform/gbk.h"

namespace lunavex {
namespace {

const QString kLastPoemFileName = QStringLiteral("上次保存的藏头诗.txt");
const QString kLastModeKey = QStringLiteral("上次藏头方式");
const QString kBackgroundKey = QStringLiteral("藏头诗背景图片");
const QString kFontNameKey = QStringLiteral("字体名称");
const QString kFontSizeKey = QStringLiteral("字体大小");
constexpr int kFirstSize = 8;
constexpr int kLastSize = 72;
constexpr int kCustomBackgroundIndex = 5;

QString LastPoemFilePath() { return Globals().DataFolder + kLastPoemFileName; }

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

CardWindow::CardWindow(QWidget* parent) : QWidget(parent), renderer_(std::make_unique<CardRenderer>()) {
  BuildForm();
  BindHandlers();
  Open();
}

CardWindow::~CardWindow() {
  OnWillBeDestroyed();
  renderer_.reset();
}

void CardWindow::closeEvent(QCloseEvent* event) {
  OnWillBeDestroyed();
  QWidget::closeEvent(event);
}

void CardWindow::Open() {
  const ProgramGlobals& g = Globals();
  // A new card starts centred.
  offsetX_ = 0;
  offsetY_ = 0;
  if (!g.CardPoemText.isEmpty()) {
    SetPoemBoxText(g.CardPoemText);
  } else {
    const QString saved = gbk::Decode(ReadRegularFile(LastPoemFilePath()).value_or(QByteArray()));
    if (!saved.isEmpty()) SetPoemBoxText(saved);
  }
  FillCardModeList();

  HiddenColourPicker->SetColour(ColourFromNumber(
      ReadIntSetting(QStringLiteral("藏头字颜色"), ColourNumber(HiddenColourPicker->Colour()))));
  OtherColourPicker->SetColour(ColourFromNumber(
      ReadIntSetting(QStringLiteral("其他字颜色"), ColourNumber(OtherColourPicker->Colour()))));
  FillCardFontLists();
  const std::pair<QCheckBox*, const char16_t*> styles[] = {
      {BoldCheck, u"加粗"}, {ItalicCheck, u"倾斜"}, {UnderlineCheck, u"下划线"}};
  for (const auto& [box, key] : styles) {
    box->setChecked(IsTrueText(ReadSetting(QString::fromUtf16(key), BoolText(box->isChecked()))));
  }
  RestoreBackground();
  for (ExtraTextLabel* label : ExtraTextLabels) label->SetText(QString());
  FirstDrawTimer->start(1000);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void CardWindow::ShowHandedPoem() {
  const ProgramGlobals& g = Globals();
  userMode_.clear();
  if (!g.CardPoemText.isEmpty()) {
    SetPoemBoxText(g.CardPoemText);
  } else {
    FillCardModeList();
  }
  RedrawCard();
}

void CardWindow::OnWillBeDestroyed() {
  if (destroyedHandled_) return;
  destroyedHandled_ = true;
  FirstDrawTimer->stop();
  SnapshotTimer->stop();
  if (addTextWindow_) addTextWindow_->SaveAddTextSettings();
  QString error;
  if (!WriteWholeFile(LastPoemFilePath(), gbk::Encode(PoemBoxText()), &error)) {
    ReportCardProblem(this, QStringLiteral("藏头诗无法保存到“%1”：%2").arg(LastPoemFilePath(), error));
  }
  StoreSetting(kLastModeKey, CardModeCombo->currentText());
}

QString CardWindow::PoemBoxText() const {
  return CardPoemBox->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void CardWindow::SetPoemBoxText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  {
    const QSignalBlocker block(CardPoemBox);
    CardPoemBox->setPlainText(shown);
  }
  OnPoemTextChanged();
}

void CardWindow::OnPoemTextChanged() {
  if (!CardPoemBox->toPlainText().isEmpty()) FillCardModeList();
}

void CardWindow::FillCardModeList() {
  if (modeListBusy_) return;
  modeListBusy_ = true;
  const CardModeList list = BuildCardModeList(PoemBoxText(), Globals().CardModeText,
                                              ReadSetting(kLastModeKey, QString()), userMode_);
  {
    const QSignalBlocker block(CardModeCombo);
    CardModeCombo->clear();
    CardModeCombo->addItems(list.Items);
    CardModeCombo->setCurrentIndex(list.Selected);
  }
  modeListBusy_ = false;
}

void CardWindow::FillCardFontLists() {
  const QString storedFace = ReadSetting(kFontNameKey, kCardDefaultChoice);
  const QString storedSize = ReadSetting(kFontSizeKey, kCardDefaultChoice);
  CardFontNames() = UsableFontNames(EnumerateFontNames());
  const QSignalBlocker blockNames(FontNameCombo);
  const QSignalBlocker blockSizes(FontSizeCombo);
  FontNameCombo->clear();
  FontNameCombo->addItem(kCardDefaultChoice);
  FontNameCombo->addItems(CardFontNames());
  const int face = static_cast<int>(CardFontNames().lastIndexOf(storedFace));
  FontNameCombo->setCurrentIndex(face < 0 ? 0 : face + 1);
  FontSizeCombo->clear();
  FontSizeCombo->addItem(kCardDefaultChoice);
  int size = 0;
  for (int j = kFirstSize; j <= kLastSize; ++j) {
    FontSizeCombo->addItem(QString::number(j));
    if (storedSize == QString::number(j)) size = j - kFirstSize + 1;
  }
  FontSizeCombo->setCurrentIndex(size);
}

void CardWindow::ApplyCardBackground(const QImage& picture) {
  const QSize size = CardCanvasSize(picture.size(), ScreenSize());
  Canvas->resize(size);
  Canvas->SetBackground(picture);
}

void CardWindow::RestoreBackground() {
  const QString stored = ReadSetting(kBackgroundKey, QString());
  int index = 0;
  QImage picture;
  for (int n = 1; n <= kBuiltInBackgroundCount; ++n) {
    if (stored == QStringLiteral("系统默认%1").arg(n)) {
      picture = BuiltInBackground(n);
      index = n - 1;
    }
  }
  if (picture.isNull() && !stored.isEmpty() && !stored.startsWith(QStringLiteral("系统默认"))) {
    // An own picture is used when it is still a readable picture file.
    if (const std::optional<QByteArray> bytes = ReadRegularFile(stored)) {
      picture = DecodeCardBackground(*bytes, true);
      if (!picture.isNull()) index = kCustomBackgroundIndex;
    }
  }
  if (picture.isNull()) {
    picture = DecodeCardBackground({}, false);
    index = 0;
  }
  ApplyCardBackground(picture);
  const QSignalBlocker block(BackgroundCombo);
  BackgroundCombo->setCurrentIndex(index);
}

void CardWindow::StoreSetting(const QString& key, const QString& value) {
  if (WriteSetting(key, value) || settingProblemShown_) return;
  settingProblemShown_ = true;
  ReportCardProblem(this, SettingNotStoredText(key));
}

ExtraTextLabel* CardWindow::ExtraLabel(int n) const {
  return n >= 1 && n <= 3 ? ExtraTextLabels[n - 1] : nullptr;
}

void CardWindow::EnableSaveButton() { SaveCardButton->setEnabled(true); }

CardRequest CardWindow::CurrentRequest() const {
  CardRequest request;
  request.PoemText = PoemBoxText();
  request.ModeText = CardModeCombo->currentText();
  request.Style.Face = FontNameCombo->currentText();
  bool ok = false;
  const double size = FontSizeCombo->currentText().toDouble(&ok);
  request.Style.Size = ok ? static_cast<int>(std::trunc(size)) : 0;
  request.Style.Bold = BoldCheck->isChecked();
  request.Style.Italic = ItalicCheck->isChecked();
  request.Style.Underline = UnderlineCheck->isChecked();
  request.HiddenColour = HiddenColourPicker->Colour();
  request.OtherColour = OtherColourPicker->Colour();
  request.OffsetX = offsetX_;
  request.OffsetY = offsetY_;
  request.Background = Canvas->Background();
  request.CanvasSize = Canvas->size();
  return request;
}

}  // namespace lunavex
