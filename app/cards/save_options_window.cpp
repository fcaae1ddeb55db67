/*
 * Runs the save-options window that turns the card snapshot BMP into the user's picture file.
 * Construction builds the form and, when the snapshot exists, restores the format, smoothing and
 * quality from settings. A missing snapshot makes the window close as soon as it is shown. OK asks
 * for a target with a proposed numbered name, then converts the snapshot to JPEG or copies its
 * bytes. On close or destruction, once only, the card window's save button is enabled again and
 * the three choices are written back together.
 */
#include "app/cards/save_options_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>

#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_window.h"
#include "app/widgets/form_font.h"
#include "app/widgets/form_names.h"
#include "cards/card_file_name.h"
#include "cards/card_save_problem.h"
#include "cards/picture_files.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"
#include "ui_save_options_window.h"

namespace lunavex {
namespace {

const QString kFormatKey = QStringLiteral("图片保存格式");
const QString kSmoothingKey = QStringLiteral("图片柔化");
const QString kQualityKey = QStringLiteral("图片质量");

// Where the save dialog starts: the user's pictures folder, else home.
QString PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  // The pictures folder is created if needed; an empty location or a failed mkpath falls back to
  // home.
  if (!pictures.isEmpty() && QDir().mkpath(pictures)) return pictures;
  return QDir::homePath();
}

CardClock& Clock() {
  static CardClock clock;
  return clock;
}

// Uses the clock set through SetCardSaveClock when there is one, and otherwise the current time,
// so file names can follow a fixed time.
QDateTime Now() { return Clock() ? Clock()() : QDateTime::currentDateTime(); }

}  // namespace

void SetCardSaveClock(CardClock clock) { Clock() = std::move(clock); }

SaveOptionsWindow::SaveOptionsWindow(const QString& snapshotPath)
    : ui_(std::make_unique<Ui::SaveOptionsWindow>()), snapshotPath_(snapshotPath) {
  BuildForm();
  if (!QFileInfo(snapshotPath_).isFile()) {
    snapshotMissing_ = true;
    return;
  }
  // The radio buttons are exclusive: checking one unchecks the other, while
  // unchecking the checked one is refused.
  const SettingsReadOnce readOnce;
  // A stored 1 means BMP; any other value, or no value, means JPG.
  const bool bmp = ReadIntSetting(kFormatKey, 0) == 1;
  (bmp ? ui_->BmpRadio : ui_->JpgRadio)->setChecked(true);
  // Both sliders default to their design values when no setting is stored.
  ui_->SmoothingSlider->setValue(ReadIntSetting(kSmoothingKey, ui_->SmoothingSlider->value()));
  ui_->QualitySlider->setValue(ReadIntSetting(kQualityKey, ui_->QualitySlider->value()));
  UpdateCaptions();
}

SaveOptionsWindow::~SaveOptionsWindow() { OnWillBeDestroyed(); }

void SaveOptionsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a snapshot there is nothing to save: the window closes at once.
  if (snapshotMissing_) QTimer::singleShot(0, this, &QWidget::close);
}

void SaveOptionsWindow::closeEvent(QCloseEvent* event) {
  OnWillBeDestroyed();
  QWidget::closeEvent(event);
}

void SaveOptionsWindow::BuildForm() {
  ui_->setupUi(this);
  ApplyFormNames(this);
  setFixedSize(size());
  setFont(FormFont());

  for (QSlider* slider : {ui_->SmoothingSlider, ui_->QualitySlider}) {
    connect(slider, &QSlider::valueChanged, this, [this] {
      UpdateCaptions();
      // Focus returns to OK after every slider move.
      ui_->OkButton->setFocus();
    });
  }
  connect(ui_->OkButton, &QPushButton::clicked, this, &SaveOptionsWindow::SaveCardPicture);
}

void SaveOptionsWindow::UpdateCaptions() {
  ui_->QualityGroup->setTitle(QStringLiteral("图片质量 %") + QString::number(ui_->QualitySlider->value()));
  ui_->SmoothingGroup->setTitle(QStringLiteral("图片柔化 %") + QString::number(ui_->SmoothingSlider->value()));
}

void SaveOptionsWindow::SaveCardPicture() {
  const bool jpg = ui_->JpgRadio->isChecked();
  const QString extension = jpg ? QStringLiteral("jpg") : QStringLiteral("bmp");
  const CardFileName next = NextCardFileName(Now());
  // A failed counter write is reported, but the save goes on with the proposed name.
  if (!next.Stored) ReportCardProblem(this, SettingNotStoredText(QStringLiteral("后缀编号")));
  const QString name = ProposedCardFileName(next.Part);

  FileQuestion question;
  question.Save = true;
  question.Title = QStringLiteral("保存贺卡图片");
  question.Folder = PicturesFolder();
  question.Filter = QStringLiteral("图片文件(*.%1)").arg(extension);
  question.ProposedName = name + u'.' + extension;
  question.DefaultSuffix = extension;
  const QString path = AskForFile(this, question);
  // A path that is not a full path ends the save and leaves the window open.
  if (!IsFullPath(path)) return;
  // On failure the problem has already been shown, and the window stays open for another try.
  if (!WritePicture(path)) return;
  QCoreApplication::processEvents();
  close();
}

bool SaveOptionsWindow::WritePicture(const QString& path) {
  QString reason;
  if (ui_->JpgRadio->isChecked()) {
    const JpegOptions options{.Quality = ui_->QualitySlider->value(), .Smoothing = ui_->SmoothingSlider->value()};
    const JpegConversionResult result = ConvertBmpToJpeg(snapshotPath_, path, options);
    if (result != JpegConversionResult::Done) reason = JpegConversionProblem(result, snapshotPath_, path);
  } else {
    // The snapshot is copied as it is, once it reads as a picture.
    const std::optional<QByteArray> bytes = ReadRegularFile(snapshotPath_);
    // The bytes must decode as a BMP; they are then copied unchanged.
    if (!bytes || QImage::fromData(*bytes, "BMP").isNull()) {
      reason = UnreadableSnapshotText(snapshotPath_);
    } else if (!WriteFileChecked(path, *bytes, FileDurability::Kept, LinkAtPath::Follow)) {
      reason = FileWriteProblem(path, bytes->size());
    }
  }
  // An empty reason means both branches succeeded.
  if (reason.isEmpty()) return true;
  ReportCardProblem(this, QStringLiteral("贺卡图片没有保存成功：%1\n%2").arg(path, reason));
  return false;
}

void SaveOptionsWindow::OnWillBeDestroyed() {
  if (destroyedHandled_) return;
  destroyedHandled_ = true;
  // The card window's save button is enabled whenever the parent is a CardWindow, even if nothing
  // was saved.
  if (auto* card = qobject_cast<CardWindow*>(parentWidget())) card->EnableSaveButton();
  // Without a snapshot the controls were never loaded from settings, so nothing is written back.
  if (snapshotMissing_) return;
  const QStringList failed =
      WriteSettings({{kFormatKey, !ui_->JpgRadio->isChecked() && ui_->BmpRadio->isChecked() ? QStringLiteral("1")
                                                                                            : QStringLiteral("0")},
                     {kSmoothingKey, QString::number(ui_->SmoothingSlider->value())},
                     {kQualityKey, QString::number(ui_->QualitySlider->value())}});
  // All failed keys are joined with 、 into one message, shown without a parent window.
  if (!failed.isEmpty()) ReportCardProblem(nullptr, SettingNotStoredText(failed.join(u'、')));
}

}  // namespace lunavex
