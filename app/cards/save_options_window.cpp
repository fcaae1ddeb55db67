#include "app/cards/save_options_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTimer>

#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_window.h"
#include "core/settings_file.h"
#include "cards/card_file_name.h"
#include "cards/picture_files.h"
#include "app/widgets/form_font.h"

namespace lunavex {
namespace {

const QString kFormatKey = QStringLiteral("图片保存格式");
const QString kSmoothingKey = QStringLiteral("图片柔化");
const QString kQualityKey = QStringLiteral("图片质量");

QSlider* NewSlider(QWidget* parent, const char16_t* formName, int minimum, int maximum, int value) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QString::fromUtf16(formName));
  slider->setGeometry(17, 20, 291, 22);
  slider->setRange(minimum, maximum);
  slider->setPageStep(5);
  slider->setSingleStep(1);
  slider->setValue(value);
  return slider;
}

// Where the save dialog starts: the user's pictures folder, else home.
QString PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir().mkpath(pictures)) return pictures;
  return QDir::homePath();
}

}  // namespace

SaveOptionsWindow::SaveOptionsWindow(const QString& snapshotPath) : snapshotPath_(snapshotPath) {
  BuildForm();
  if (!QFileInfo(snapshotPath_).isFile()) {
    snapshotMissing_ = true;
    return;
  }
  const int format = ReadIntSetting(kFormatKey, 0);
  JpgRadio->setChecked(format != 1);
  BmpRadio->setChecked(!JpgRadio->isChecked());
  SmoothingSlider->setValue(ReadIntSetting(kSmoothingKey, SmoothingSlider->value()));
  QualitySlider->setValue(ReadIntSetting(kQualityKey, QualitySlider->value()));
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
  setObjectName(QStringLiteral("SaveOptionsWindow"));
  setWindowTitle(QStringLiteral("保存贺卡图片选项"));
  setFixedSize(357, 280);
  setFont(FormFont());

  FormatGroup = new QGroupBox(QStringLiteral("保存格式"), this);
  FormatGroup->setObjectName(QStringLiteral("分组框1"));
  FormatGroup->setGeometry(13, 8, 323, 56);
  JpgRadio = new QRadioButton(QStringLiteral("JPG"), FormatGroup);
  JpgRadio->setObjectName(QStringLiteral("单选框1"));
  JpgRadio->setGeometry(21, 19, 59, 24);
  BmpRadio = new QRadioButton(QStringLiteral("BMP"), FormatGroup);
  BmpRadio->setObjectName(QStringLiteral("单选框2"));
  BmpRadio->setGeometry(112, 19, 46, 24);
  JpgRadio->setChecked(true);

  SmoothingGroup = new QGroupBox(QStringLiteral("图片柔化"), this);
  SmoothingGroup->setObjectName(QStringLiteral("分组框3"));
  SmoothingGroup->setGeometry(13, 70, 323, 56);
  SmoothingSlider = NewSlider(SmoothingGroup, u"滑块条1", 0, 100, 0);

  QualityGroup = new QGroupBox(QStringLiteral("图片质量"), this);
  QualityGroup->setObjectName(QStringLiteral("分组框2"));
  QualityGroup->setGeometry(13, 131, 323, 56);
  QualitySlider = NewSlider(QualityGroup, u"滑块条3", 1, 100, 100);

  OkButton = new QPushButton(QStringLiteral("确定"), this);
  OkButton->setObjectName(QStringLiteral("按钮1"));
  OkButton->setGeometry(210, 202, 104, 28);

  for (QSlider* slider : {SmoothingSlider, QualitySlider}) {
    connect(slider, &QSlider::valueChanged, this, [this] {
      UpdateCaptions();
      OkButton->setFocus();
    });
  }
  connect(OkButton, &QPushButton::clicked, this, &SaveOptionsWindow::SaveCardPicture);
}

void SaveOptionsWindow::UpdateCaptions() {
  QualityGroup->setTitle(QStringLiteral("图片质量 %") + QString::number(QualitySlider->value()));
  SmoothingGroup->setTitle(QStringLiteral("图片柔化 %") + QString::number(SmoothingSlider->value()));
}

void SaveOptionsWindow::SaveCardPicture() {
  const bool jpg = JpgRadio->isChecked();
  const QString extension = jpg ? QStringLiteral("jpg") : QStringLiteral("bmp");
  const CardFileName next = NextCardFileName(QDateTime::currentDateTime());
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
  if (!IsFullPath(path)) return;
  if (!WritePicture(path)) return;
  QCoreApplication::processEvents();
  close();
}

bool SaveOptionsWindow::WritePicture(const QString& path) {
  if (JpgRadio->isChecked()) {
    const int result = ConvertBmpToJpeg(snapshotPath_, path, 0, QualitySlider->value(), 1,
                                        SmoothingSlider->value());
    if (result != 1) {
      ReportCardProblem(this, QStringLiteral("贺卡图片没有保存成功（错误 %1）：%2").arg(result).arg(path));
      return false;
    }
    return true;
  }
  // The snapshot is copied as it is, once it reads as a picture.
  const std::optional<QByteArray> bytes = ReadRegularFile(snapshotPath_);
  QString error;
  const bool readable = bytes && !QImage::fromData(*bytes, "BMP").isNull();
  if (!readable) error = QStringLiteral("贺卡截图无法读取");
  if (!readable || !WriteWholeFile(path, *bytes, &error)) {
    ReportCardProblem(this, QStringLiteral("贺卡图片没有保存成功：%1\n%2").arg(path, error));
    return false;
  }
  return true;
}

void SaveOptionsWindow::OnWillBeDestroyed() {
  if (destroyedHandled_) return;
  destroyedHandled_ = true;
  if (auto* card = qobject_cast<CardWindow*>(parentWidget())) card->EnableSaveButton();
  if (snapshotMissing_) return;
  QStringList failed;
  if (!WriteSetting(kFormatKey, !JpgRadio->isChecked() && BmpRadio->isChecked() ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"))) {
    failed << kFormatKey;
  }
  if (!WriteIntSetting(kSmoothingKey, SmoothingSlider->value())) failed << kSmoothingKey;
  if (!WriteIntSetting(kQualityKey, QualitySlider->value())) failed << kQualityKey;
  if (!failed.isEmpty()) ReportCardProblem(nullptr, SettingNotStoredText(failed.join(u'、')));
}

}  // namespace lunavex
