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
#include "app/cards/card_drop_point.h"
#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_setting_keys.h"
#include "app/cards/card_window.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/cards/link_label.h"
#include "app/cards/save_options_window.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/window_opener.h"
#include "cards/card_background.h"
#include "cards/card_file_name.h"
#include "cards/card_renderer.h"
#include "cards/colour_number.h"
#include "cards/picture_files.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"
#include "ui_card_window.h"

namespace lunavex {
namespace {

const QString kPictureFilter =
    QStringLiteral("所有图片(*.jpg *.bmp *.gif);;JPEG图片(*.jpg);;位图文件(*.bmp);;GIF图片文件(*.gif);;所有文件(*)");
const QString kSnapshotFileName = QStringLiteral("贺卡图片初始化.bmp");

}  // namespace

// Must run after BuildForm, which creates the two timers and the form controls connected here.
void CardWindow::BindHandlers() {
  // The first argument of Rendered is ignored, and every image that arrives goes to OnRendered.
  connect(renderer_.get(), &CardRenderer::Rendered, this, [this](quint64, const QImage& image) { OnRendered(image); });
  connect(FirstDrawTimer, &QTimer::timeout, this, [this] {
    if (!ui_->CardPoemBox->toPlainText().isEmpty()) RequestDrawing();
  });
  connect(SnapshotTimer, &QTimer::timeout, this, &CardWindow::OnSnapshotTimer);

  // Editing the poem only rebuilds the mode list; drawing waits for a mode choice or the make
  // button.
  connect(ui_->CardPoemBox, &QPlainTextEdit::textChanged, this, &CardWindow::OnPoemTextChanged);
  connect(ui_->CardModeCombo, &QComboBox::activated, this, &CardWindow::RedrawCard);
  // The face and size are stored as their list text, the default entry included. A drawing is then
  // requested without moving focus to the poem box.
  connect(ui_->FontNameCombo, &QComboBox::activated, this, [this] {
    StoreSetting(kFontNameKey, ui_->FontNameCombo->currentText());
    RequestDrawing();
  });
  connect(ui_->FontSizeCombo, &QComboBox::activated, this, [this] {
    StoreSetting(kFontSizeKey, ui_->FontSizeCombo->currentText());
    RequestDrawing();
  });
  for (const auto& [box, key] : StyleChecks()) {
    // box and key are copied into each lambda. The stored value is the BoolText of the box's new
    // state, which Open reads back with ReadBoolSetting.
    connect(box, &QCheckBox::clicked, this, [this, box = box, key = key] {
      StoreSetting(key, BoolText(box->isChecked()));
      RedrawCard();
    });
  }
  // Colours are stored as their ColourNumber integer, which Open reads back with ReadIntSetting.
  connect(ui_->HiddenColourPicker, &ColourPicker::ColourChanged, this, [this](const QColor& colour) {
    StoreSetting(kHiddenColourKey, QString::number(ColourNumber(colour)));
    RedrawCard();
  });
  connect(ui_->OtherColourPicker, &ColourPicker::ColourChanged, this, [this](const QColor& colour) {
    StoreSetting(kOtherColourKey, QString::number(ColourNumber(colour)));
    RedrawCard();
  });
  connect(ui_->BackgroundCombo, &QComboBox::activated, this, &CardWindow::OnBackgroundSelected);
  connect(ui_->MakeCardButton, &QPushButton::clicked, this, &CardWindow::OnMakeCardClicked);
  connect(ui_->SaveCardButton, &QPushButton::clicked, this, &CardWindow::OnSaveClicked);
  connect(ui_->Canvas, &CardCanvas::Dropped, this, &CardWindow::OnDropped);
  connect(ui_->NarrowerLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(-5, 0); });
  connect(ui_->WiderLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(5, 0); });
  connect(ui_->ShorterLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(0, -5); });
  connect(ui_->TallerLink, &LinkLabel::Pressed, this, [this] { NudgeCanvas(0, 5); });
  connect(ui_->AddTextLink, &LinkLabel::Pressed, this, &CardWindow::OnAddTextPressed);
  // The filter on the resize strip is what lets a right click hide it.
  ui_->ResizeStrip->installEventFilter(this);
}

bool CardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->ResizeStrip && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ui_->ResizeStrip->hide();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void CardWindow::RequestDrawing() {
  // The make button stays disabled until OnRendered receives a result.
  ui_->MakeCardButton->setEnabled(false);
  renderer_->Request(CurrentRequest());
}

void CardWindow::RedrawCard() {
  RequestDrawing();
  ui_->CardPoemBox->setFocus();
}

void CardWindow::OnRendered(const QImage& image) {
  // The strip and the extra-text labels are raised afterwards so that the new drawing does not
  // cover them.
  ui_->Canvas->SetCard(image);
  ui_->MakeCardButton->setEnabled(true);
  ui_->ResizeStrip->show();
  ui_->ResizeStrip->raise();
  for (ExtraTextLabel* label : extraTextLabels_) {
    label->raise();
    label->update();
  }
  emit CardDrawn();
}

void CardWindow::OnBackgroundSelected() {
  const QString text = ui_->BackgroundCombo->currentText();
  for (int n = 1; n <= kBuiltInBackgroundCount; ++n) {
    const QString name = QStringLiteral("系统默认%1").arg(n);
    // The match uses contains, so a list entry with more text around 系统默认n still matches, and only
    // the plain name is stored.
    if (text.contains(name)) {
      StoreSetting(kBackgroundKey, name);
      ApplyCardBackground(BuiltInBackground(n));
    }
  }
  if (text.contains(QStringLiteral("自定义选择"))) {
    FileQuestion question;
    question.Title = QStringLiteral("选择背景图片");
    question.Folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    question.Filter = kPictureFilter;
    const QString path = AskForFile(this, question);
    // A path that is not a full path leaves the background as it was.
    if (IsFullPath(path)) {
      const std::optional<QByteArray> bytes = ReadRegularFile(path);
      const QImage picture = bytes ? DecodeCardBackground(*bytes, true, LargestCanvas()) : QImage();
      // For a file that does not decode, the setting and the canvas both stay as they were.
      if (picture.isNull()) {
        ReportCardProblem(this, QStringLiteral("“%1”不是可以读取的 JPG、BMP 或 GIF 图片。").arg(path));
      } else {
        StoreSetting(kBackgroundKey, path);
        ApplyCardBackground(picture);
      }
    }
  }
  // A redraw is requested in every case, including when no entry matched.
  RedrawCard();
}

void CardWindow::OnMakeCardClicked() {
  if (ui_->CardPoemBox->toPlainText().isEmpty()) {
    ShowPlainMessage(this, QMessageBox::Question, QStringLiteral("提示"),
                     QStringLiteral("请输入要制作成贺卡的藏头诗!"));
    ui_->CardPoemBox->setFocus();
    return;
  }
  // Making a card resets the offset from earlier drags to the origin before drawing.
  CardTextOffset() = QPoint();
  RequestDrawing();
}

void CardWindow::OnDropped(QPoint point) {
  // The drop point becomes the text offset used by the next request.
  CardTextOffset() = point;
  RequestDrawing();
}

void CardWindow::NudgeCanvas(int dw, int dh) {
  // Each press changes the canvas by 5 pixels in one direction; no redraw is requested.
  ui_->Canvas->resize(ui_->Canvas->width() + dw, ui_->Canvas->height() + dh);
}

void CardWindow::OnAddTextPressed() {
  // A window that exists, shown or hidden, only flips its visibility: the
  // opener would count a hidden one as gone, and would bring a shown one to
  // the front instead of hiding it.
  if (addTextWindow_) {
    addTextWindow_->setVisible(!addTextWindow_->isVisible());
    return;
  }
  // The new window is kept in a QPointer, which reads null once it is destroyed, so the next press
  // opens a fresh one.
  addTextWindow_ = OpenWindow<AddTextWindow>(this, false, this);
}

QImage CardWindow::SnapshotImage() const {
  QList<CardExtraText> extras;
  for (const ExtraTextLabel* label : extraTextLabels_) {
    // Hidden labels are left out of the saved picture.
    if (label->isHidden()) continue;
    CardExtraText text = label->Content();
    // Boxes are moved from the shared parent's coordinates into the canvas's. For example, a label
    // at (120, 80) over a canvas at (100, 50) lands at (20, 30).
    text.Box = label->geometry().translated(-ui_->Canvas->pos());
    extras << text;
  }
  return ComposeCardSnapshot(ui_->Canvas->Picture(), extras);
}

void CardWindow::OnSaveClicked() {
  // Save stays disabled until the save window closes, or until a failure below enables it again.
  ui_->SaveCardButton->setEnabled(false);
  ui_->ResizeStrip->hide();
  QCoreApplication::processEvents();
  SnapshotTimer->start(100);
}

void CardWindow::OnSnapshotTimer() {
  const QString path = DataFile(kSnapshotFileName);
  if (path.isEmpty()) {
    ReportCardProblem(this, NoDataFolderText());
    ui_->SaveCardButton->setEnabled(true);
    return;
  }
  // The earlier snapshot goes first, so that a failed write never leaves it
  // to be saved as this card.
  QFile::remove(path);
  const FileWriteResult written =
      WriteFileChecked(path, EncodeBmp24(SnapshotImage()), FileDurability::Kept, LinkAtPath::Replace);
  if (!written) {
    ReportCardProblem(this, QStringLiteral("贺卡图片无法写入“%1”：%2").arg(path, written.Reason));
    ui_->SaveCardButton->setEnabled(true);
    return;
  }
  // The save window takes the snapshot path and enables the save button again when it goes away.
  OpenWindow<SaveOptionsWindow>(this, true, path);
}

}  // namespace lunavex
