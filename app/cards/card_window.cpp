/*
 * Sets up the card window and moves its state between the controls and the settings file. The
 * constructor builds the form, binds the handlers and then opens the window. Opening fills the
 * poem box from the handed poem or from the last saved poem file. It then rebuilds the mode list
 * and reads the colours, font lists, style boxes and background back from settings. A one-second
 * timer then asks for the first drawing. On close or destruction, once only, the poem is written
 * to the data folder as GBK with CRLF line ends and the chosen mode is stored.
 */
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
#include "app/cards/card_drop_point.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_setting_keys.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "cards/card_background.h"
#include "cards/card_file_name.h"
#include "cards/card_renderer.h"
#include "cards/card_text.h"
#include "cards/colour_number.h"
#include "cards/picture_files.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"
#include "ui_card_window.h"

namespace lunavex {
namespace {

const QString kLastPoemFileName = QStringLiteral("上次保存的藏头诗.txt");
// These are the sizes offered in the size list, 8 through 72 inclusive; row 0 of that list is the
// default choice.
constexpr int kFirstSize = 8;
constexpr int kLastSize = 72;
// This is the background list row for the user's own picture; built-in picture n sits at row n-1.
constexpr int kCustomBackgroundIndex = 5;

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Falls back to 1024x768 when there is no primary screen, so canvas sizing still has numbers to
  // work with.
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

}  // namespace

CardWindow::CardWindow(const CardWindowInputs& inputs, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::CardWindow>()),
      renderer_(std::make_unique<CardRenderer>()),
      dataFolder_(inputs.DataFolder),
      modeText_(inputs.ModeText) {
  // The order is required: BuildForm creates the controls and timers that BindHandlers connects,
  // and Open starts FirstDrawTimer, so Open comes last.
  BuildForm();
  BindHandlers();
  Open(inputs.PoemText);
}

CardWindow::~CardWindow() {
  // A window destroyed without a close event still saves here; the destroyedHandled_ flag keeps
  // the save to one run.
  OnWillBeDestroyed();
  renderer_.reset();
}

void CardWindow::closeEvent(QCloseEvent* event) {
  OnWillBeDestroyed();
  QWidget::closeEvent(event);
}

QString CardWindow::DataFile(const QString& name) const {
  // The name is appended with no separator, which relies on dataFolder_ ending in "/". Callers
  // take an empty result to mean there is no data folder.
  return IsFullPath(dataFolder_) ? dataFolder_ + name : QString();
}

QString CardWindow::LastPoemFilePath() const { return DataFile(kLastPoemFileName); }

void CardWindow::Open(const QString& poemText) {
  // A handed poem wins. Otherwise the last poem file is decoded as GBK; a missing or unreadable
  // file gives an empty text, which leaves the box as the form has it.
  if (!poemText.isEmpty()) {
    SetPoemBoxText(poemText);
  } else if (!LastPoemFilePath().isEmpty()) {
    const QString saved = gbk::Decode(ReadRegularFile(LastPoemFilePath()).value_or(QByteArray()));
    if (!saved.isEmpty()) SetPoemBoxText(saved);
  }
  const SettingsReadOnce readOnce;
  FillCardModeList();

  // Each stored colour falls back to the picker's design colour, so a missing key keeps the form's
  // colour.
  ui_->HiddenColourPicker->SetColour(
      ColourFromNumber(ReadIntSetting(kHiddenColourKey, ColourNumber(ui_->HiddenColourPicker->Colour()))));
  ui_->OtherColourPicker->SetColour(
      ColourFromNumber(ReadIntSetting(kOtherColourKey, ColourNumber(ui_->OtherColourPicker->Colour()))));
  FillCardFontLists();
  // Each style box takes its stored flag and defaults to its design state.
  for (const auto& [box, key] : StyleChecks()) box->setChecked(ReadBoolSetting(key, box->isChecked()));
  RestoreBackground();
  // The extra texts start empty every time the window opens.
  for (ExtraTextLabel* label : extraTextLabels_) label->SetText(QString());
  // The first drawing waits one second; its handler skips it if the poem box is still empty by
  // then.
  FirstDrawTimer->start(1000);
  setWindowState(windowState() | Qt::WindowMaximized);
}

void CardWindow::ShowHandedPoem(const QString& poemText, const QString& modeText) {
  modeText_ = modeText;
  // With a poem, SetPoemBoxText rebuilds the mode list through OnPoemTextChanged. Without one, the
  // list is rebuilt directly so that the new modeText_ still applies.
  if (!poemText.isEmpty()) {
    SetPoemBoxText(poemText);
  } else {
    FillCardModeList();
  }
  RedrawCard();
}

void CardWindow::OnWillBeDestroyed() {
  // Both closeEvent and the destructor call here, and the poem write and the mode setting must
  // happen only once.
  if (destroyedHandled_) return;
  destroyedHandled_ = true;
  FirstDrawTimer->stop();
  SnapshotTimer->stop();
  if (addTextWindow_) addTextWindow_->SaveAddTextSettings();
  // Without a data folder the poem cannot be kept, but the mode is still stored so that the choice
  // survives.
  if (LastPoemFilePath().isEmpty()) {
    ReportCardProblem(this, NoDataFolderText());
    StoreSetting(kLastModeKey, ui_->CardModeCombo->currentText());
    return;
  }
  const FileWriteResult written =
      WriteFileChecked(LastPoemFilePath(), gbk::Encode(PoemBoxText()), FileDurability::Kept, LinkAtPath::Replace);
  if (!written) {
    ReportCardProblem(this, QStringLiteral("藏头诗无法保存到“%1”：%2").arg(LastPoemFilePath(), written.Reason));
  }
  StoreSetting(kLastModeKey, ui_->CardModeCombo->currentText());
}

QString CardWindow::PoemBoxText() const {
  // Turns the box's LF line ends into CRLF, the form used for the poem file and for drawing
  // requests. For example, "a\nb" becomes "a\r\nb"; SetPoemBoxText does the reverse.
  return ui_->CardPoemBox->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void CardWindow::SetPoemBoxText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  {
    // Signals are blocked so that setPlainText raises no textChanged; OnPoemTextChanged is then
    // called once by hand.
    const QSignalBlocker block(ui_->CardPoemBox);
    ui_->CardPoemBox->setPlainText(shown);
  }
  OnPoemTextChanged();
}

void CardWindow::OnPoemTextChanged() {
  // A box that has been emptied keeps its old mode list.
  if (!ui_->CardPoemBox->toPlainText().isEmpty()) FillCardModeList();
}

void CardWindow::FillCardModeList() {
  // This guards against re-entry while the mode combo is being cleared and refilled.
  if (modeListBusy_) return;
  modeListBusy_ = true;
  // The items and the selected row come from the poem, the handed mode and the last stored mode
  // together.
  const CardModeList list = BuildCardModeList(PoemBoxText(), modeText_, ReadSetting(kLastModeKey, QString()));
  {
    const QSignalBlocker block(ui_->CardModeCombo);
    ui_->CardModeCombo->clear();
    ui_->CardModeCombo->addItems(list.Items);
    ui_->CardModeCombo->setCurrentIndex(list.Selected);
  }
  modeListBusy_ = false;
}

void CardWindow::FillCardFontLists() {
  const QString storedFace = ReadSetting(kFontNameKey, kCardDefaultChoice);
  const QString storedSize = ReadSetting(kFontSizeKey, kCardDefaultChoice);
  // The list of usable fonts is replaced with the fonts found now, before the face list is filled
  // from it.
  CardFontNames() = UsableFontNames(EnumerateFontNames());
  const QSignalBlocker blockNames(ui_->FontNameCombo);
  const QSignalBlocker blockSizes(ui_->FontSizeCombo);
  ui_->FontNameCombo->clear();
  ui_->FontNameCombo->addItem(kCardDefaultChoice);
  ui_->FontNameCombo->addItems(CardFontNames());
  // The row is shifted by one for the default entry at row 0. For example, a stored face at
  // position 2 of CardFontNames selects row 3, and a face that is not found selects the default.
  const int face = static_cast<int>(CardFontNames().lastIndexOf(storedFace));
  ui_->FontNameCombo->setCurrentIndex(face < 0 ? 0 : face + 1);
  ui_->FontSizeCombo->clear();
  ui_->FontSizeCombo->addItem(kCardDefaultChoice);
  int size = 0;
  for (int j = kFirstSize; j <= kLastSize; ++j) {
    ui_->FontSizeCombo->addItem(QString::number(j));
    // Size j sits at row j - 7, so size 8 is row 1 and size 72 is row 65. A stored value outside
    // 8..72, or the default text, leaves row 0.
    if (storedSize == QString::number(j)) size = j - kFirstSize + 1;
  }
  ui_->FontSizeCombo->setCurrentIndex(size);
}

std::array<std::pair<QCheckBox*, QString>, 3> CardWindow::StyleChecks() const {
  return {{{ui_->BoldCheck, kBoldKey}, {ui_->ItalicCheck, kItalicKey}, {ui_->UnderlineCheck, kUnderlineKey}}};
}

QSize CardWindow::LargestCanvas() { return LargestCardCanvas(ScreenSize()); }

void CardWindow::ApplyCardBackground(const QImage& picture) {
  // The canvas is resized from the picture and screen sizes before the picture is set on it.
  const QSize size = CardCanvasSize(picture.size(), ScreenSize());
  ui_->Canvas->resize(size);
  ui_->Canvas->SetBackground(picture);
}

void CardWindow::RestoreBackground() {
  const QString stored = ReadSetting(kBackgroundKey, QString());
  int index = 0;
  QImage picture;
  // A stored name 系统默认n, for n from 1 to kBuiltInBackgroundCount, selects built-in picture n at
  // row n-1.
  for (int n = 1; n <= kBuiltInBackgroundCount; ++n) {
    if (stored == QStringLiteral("系统默认%1").arg(n)) {
      picture = BuiltInBackground(n);
      index = n - 1;
    }
  }
  if (picture.isNull() && !stored.isEmpty() && !stored.startsWith(QStringLiteral("系统默认"))) {
    // An own picture is used when it is still a readable picture file.
    if (const std::optional<QByteArray> bytes = ReadRegularFile(stored)) {
      picture = DecodeCardBackground(*bytes, true, LargestCanvas());
      if (!picture.isNull()) index = kCustomBackgroundIndex;
    }
  }
  // Any case still unresolved falls back to the picture DecodeCardBackground gives for no bytes,
  // shown as row 0. This covers an empty setting and an own picture that cannot be read.
  if (picture.isNull()) {
    picture = DecodeCardBackground({}, false, LargestCanvas());
    index = 0;
  }
  ApplyCardBackground(picture);
  const QSignalBlocker block(ui_->BackgroundCombo);
  ui_->BackgroundCombo->setCurrentIndex(index);
}

void CardWindow::StoreSetting(const QString& key, const QString& value) {
  // Only the first failed write in this window's life is reported, so a broken settings file does
  // not raise a box on every change.
  if (WriteSetting(key, value) || settingProblemShown_) return;
  settingProblemShown_ = true;
  ReportCardProblem(this, SettingNotStoredText(key));
}

// Returns nullptr for any n outside 1..3.
ExtraTextLabel* CardWindow::ExtraLabel(int n) const { return n >= 1 && n <= 3 ? extraTextLabels_[n - 1] : nullptr; }

void CardWindow::EnableSaveButton() { ui_->SaveCardButton->setEnabled(true); }

CardRequest CardWindow::CurrentRequest() const {
  CardRequest request;
  request.PoemText = PoemBoxText();
  request.ModeText = ui_->CardModeCombo->currentText();
  request.Style.Face = ui_->FontNameCombo->currentText();
  bool ok = false;
  const double size = ui_->FontSizeCombo->currentText().toDouble(&ok);
  // The default entry does not parse as a number and gives size 0; a parsed size is truncated
  // toward zero.
  request.Style.Size = ok ? static_cast<int>(std::trunc(size)) : 0;
  request.Style.Bold = ui_->BoldCheck->isChecked();
  request.Style.Italic = ui_->ItalicCheck->isChecked();
  request.Style.Underline = ui_->UnderlineCheck->isChecked();
  request.HiddenColour = ui_->HiddenColourPicker->Colour();
  request.OtherColour = ui_->OtherColourPicker->Colour();
  // The text offset is the shared CardTextOffset, which the make and drop handlers set.
  request.OffsetX = CardTextOffset().x();
  request.OffsetY = CardTextOffset().y();
  request.Background = ui_->Canvas->Background();
  request.CanvasSize = ui_->Canvas->size();
  return request;
}

}  // namespace lunavex
