#pragma once
// Saving the card snapshot as a JPG (with smoothing and quality) or a BMP
// file chosen in a save dialog.
#include <QPointer>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSlider;

namespace lunavex {

class CardWindow;

class SaveOptionsWindow : public QWidget {
  Q_OBJECT

 public:
  // snapshotPath: the card snapshot (a BMP file) to save.
  SaveOptionsWindow(const QString& snapshotPath);
  ~SaveOptionsWindow() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildForm();
  void UpdateCaptions();
  void SaveCardPicture();
  // Writes the chosen picture to path; false (after telling the user) when it failed.
  bool WritePicture(const QString& path);
  void OnWillBeDestroyed();

  QGroupBox* FormatGroup = nullptr;
  QRadioButton* JpgRadio = nullptr;
  QRadioButton* BmpRadio = nullptr;
  QGroupBox* SmoothingGroup = nullptr;
  QSlider* SmoothingSlider = nullptr;
  QGroupBox* QualityGroup = nullptr;
  QSlider* QualitySlider = nullptr;
  QPushButton* OkButton = nullptr;

  QString snapshotPath_;
  bool snapshotMissing_ = false;
  bool destroyedHandled_ = false;
};

}  // namespace lunavex
