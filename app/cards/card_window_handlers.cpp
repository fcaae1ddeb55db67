// The card window's handlers: drawing requests, the background choice,
// dragging, the canvas size links, the add-text link and saving.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "app/cards/add_text_window.h"
#include "app/cards/card_canvas.h"
#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_window.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/cards/link_label.h"
#include "app/cards/save_options_window.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "cards/card_background.h"
#include "cards/card_file_name.h"
#include "cards/card_renderer.h"
#include "cards/colour_number.h"
#include "cards/picture_files.h"
#include "app/widgets/window_opener.h"

namespace lunavex {
namespace {

const QString kPictureFilter = QStringLiteral(
    "所有图片(*.jpg *.bmp *.gif);;JPEG图片(*.jpg);;位图文件(*.bmp);;GIF图片文件(*.gif);;所有文件(*)");
const QString kSnapshotFileName = QStringLiteral("贺卡图片初始化.bmp");

}  // namespace

void CardWindow::BindHandlers() {
  connect(renderer_.get(), &CardRenderer::Rendered, this,
          [this](quint64, const QImage& image) { OnRendered(image); });
  connect(FirstDrawTimer, &QTimer::timeout, this, [this] {
    if (!CardPoemBox->toPlainText().isEmpty()) RequestDrawing();
  });
  connect(SnapshotTimer, &QTimer::timeout, this, &CardWindow::OnSnapshotTimer);

  connect(CardPoemBox, &QPlainTextEdit::textChanged, this, &CardWindow::OnPoemTextChanged);
  connect(CardModeCombo, &QComboBox::activated, this, [this] {
    userMode_ = CardModeCombo->currentText();
    RedrawCard();
  });
  connect(FontNameCombo, &QComboBox::activated, this, [this] {
    StoreSetting(QStringLiteral("字体名称"), FontNameCombo->currentText());
    RequestDrawing();
  });
  connect(FontSizeCombo, &QComboBox::activated, this, [this] {
    StoreSetting(QStringLiteral("字体大小"), FontSizeCombo->currentText());
    RequestDrawing();
  });
  const std::pair<QCheckBox*, const char16_t*> styles[] = {
      {BoldCheck, u"加粗"}, {ItalicCheck, u"倾斜"}, {UnderlineCheck, u"下划线"}};
  for (const auto& [box, key] : styles) {
    connect(box, &QCheckBox::clicked, this, [this, box = box, key = QString::fromUtf16(key)] {
      StoreSetting(key, BoolText(box->isChecked()));
      RedrawCard();
    });
  }
  connect(HiddenColourPicker, &ColourPicker::ColourChanged, this, [this](const QColor& colour) {
    StoreSetting(QStringLiteral("藏头字颜色"), QString::number(ColourNumber(colour)));
    RedrawCard();
  });
  connect(OtherColourPicker, &ColourPicker::ColourChanged, this, [this](const QColor& colour) {
    StoreSetting(QStringLiteral("其他字颜色"), QString::number(ColourNumber(colour)));
    RedrawCard();
  });
  connect(BackgroundCombo, &QComboBox::activated, this, &CardWindow::OnBackgroundSelected);
  connect(MakeCardButton, &QPushButton::clicked, this, &CardWindow::OnMakeCardClicked);
  connect(SaveCardButton, &QPushButton::clicked, this, &CardWindow::OnSaveClicked);
  connect(Canvas, &CardCanvas::Dropped, this, &CardWindow::OnDropped);
  connect(NarrowerLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(-5, 0); });
  connect(WiderLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(5, 0); });
  connect(ShorterLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(0, -5); });
  connect(TallerLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(0, 5); });
  connect(AddTextLink, &LinkLabel::Pressed, this, &CardWindow::OnAddTextPressed);
  ResizeStrip->installEventFilter(this);
  for (int i = 0; i < 3; ++i) {
    connect(ExtraTextLabels[i], &ExtraTextLabel::Moved, this, [i](QPoint position) {
      QList<QPoint>& places = ExtraTextPlaces();
      while (places.size() <= i) places << QPoint();
      places[i] = position;
    });
  }
}

bool CardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ResizeStrip && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ResizeStrip->hide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CardWindow::RequestDrawing() {
  MakeCardButton->setEnabled(false);
  renderer_->Request(CurrentRequest());
}

void CardWindow::RedrawCard() {
  RequestDrawing();
  CardPoemBox->setFocus();
}

void CardWindow::OnRendered(const QImage& image) {
  Canvas->SetCard(image);
  MakeCardButton->setEnabled(true);
  ResizeStrip->show();
  ResizeStrip->raise();
  for (ExtraTextLabel* label : ExtraTextLabels) {
    label->raise();
    label->update();
  }
  emit CardDrawn();
}

void CardWindow::OnBackgroundSelected() {
  const QString text = BackgroundCombo->currentText();
  for (int n = 1; n <= kBuiltInBackgroundCount; ++n) {
    const QString name = QStringLiteral("系统默认%1").arg(n);
    if (text.contains(name)) {
      StoreSetting(QStringLiteral("藏头诗背景图片"), name);
      ApplyCardBackground(BuiltInBackground(n));
    }
  }
  if (text.contains(QStringLiteral("自定义选择"))) {
    FileQuestion question;
    question.Title = QStringLiteral("选择背景图片");
    question.Folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    question.Filter = kPictureFilter;
    const QString path = AskForFile(this, question);
    if (IsFullPath(path)) {
      const std::optional<QByteArray> bytes = ReadRegularFile(path);
      const QImage picture = bytes ? DecodeCardBackground(*bytes, true) : QImage();
      if (picture.isNull()) {
        ReportCardProblem(this, QStringLiteral("“%1”不是可以读取的 JPG、BMP 或 GIF 图片。").arg(path));
      } else {
        StoreSetting(QStringLiteral("藏头诗背景图片"), path);
        ApplyCardBackground(picture);
      }
    }
  }
  RedrawCard();
}

void CardWindow::OnMakeCardClicked() {
  if (CardPoemBox->toPlainText().isEmpty()) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"),
                    QStringLiteral("请输入要制作成贺卡的藏头诗!"), QMessageBox::Ok, this);
    box.exec();
    CardPoemBox->setFocus();
    return;
  }
  offsetX_ = 0;
  offsetY_ = 0;
  RequestDrawing();
}

void CardWindow::OnDropped(QPoint point) {
  offsetX_ = point.x();
  offsetY_ = point.y();
  RequestDrawing();
}

void CardWindow::NudgeCanvas(int dw, int dh) {
  Canvas->resize(Canvas->width() + dw, Canvas->height() + dh);
}

void CardWindow::OnAddTextPressed() {
  if (addTextWindow_) {
    addTextWindow_->setVisible(!addTextWindow_->isVisible());
    return;
  }
  addTextWindow_ = new AddTextWindow(this);
  addTextWindow_->setAttribute(Qt::WA_DeleteOnClose);
  addTextWindow_->show();
}

QImage CardWindow::SnapshotImage() const {
  QList<CardExtraText> extras;
  for (const ExtraTextLabel* label : ExtraTextLabels) {
    if (label->isHidden()) continue;
    CardExtraText text = label->Content();
    text.Box = label->geometry().translated(-Canvas->pos());
    extras << text;
  }
  return ComposeCardSnapshot(Canvas->Picture(), extras);
}

void CardWindow::OnSaveClicked() {
  SaveCardButton->setEnabled(false);
  ResizeStrip->hide();
  QCoreApplication::processEvents();
  SnapshotTimer->start(100);
}

void CardWindow::OnSnapshotTimer() {
  const QString path = Globals().DataFolder + kSnapshotFileName;
  // The earlier snapshot goes first, so that a failed write never leaves it
  // to be saved as this card.
  QFile::remove(path);
  QString error;
  if (!WriteWholeFile(path, EncodeBmp24(SnapshotImage()), &error)) {
    ReportCardProblem(this, QStringLiteral("贺卡图片无法写入“%1”：%2").arg(path, error));
    SaveCardButton->setEnabled(true);
    return;
  }
  OpenWindow<SaveOptionsWindow>(this, true, path);
}

}  // namespace lunavex
