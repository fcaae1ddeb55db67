#pragma once
// Saving the card snapshot as a JPG (with smoothing and quality) or a BMP
// file chosen in a save dialog.
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class SaveOptionsWindow;
}

namespace lunavex {

// The clock of the proposed file names. Tests set a fixed one; an empty
// clock brings the system clock back.
using CardClock = std::function<QDateTime()>;
void SetCardSaveClock(CardClock clock);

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
  // Writes the chosen picture to path; false, after telling the user why,
  // when it failed.
  bool WritePicture(const QString& path);
  void OnWillBeDestroyed();

  // The controls under their role names; object names are the form names.
  std::unique_ptr<Ui::SaveOptionsWindow> ui_;

  QString snapshotPath_;
  bool snapshotMissing_ = false;
  bool destroyedHandled_ = false;
};

}  // namespace lunavex
