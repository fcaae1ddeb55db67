#pragma once
// Up to three free texts on the card: each row's text, face, size and colour
// go at once to the matching extra-text label of the card window.
#include <QPointer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;

namespace Ui {
class AddTextWindow;
}

namespace lunavex {

class CardWindow;
class ColourPicker;

class AddTextWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AddTextWindow(CardWindow* card);
  ~AddTextWindow() override;

  // Writes the twelve keys of the rows (once; the window's closing and the
  // card window's closing both call it).
  void SaveAddTextSettings();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLineEdit* TextBox = nullptr;
    QComboBox* FaceList = nullptr;
    QComboBox* SizeList = nullptr;
    ColourPicker* Colour = nullptr;
  };

  void BuildForm();
  // Widens a size list too narrow for its items, moving what follows it.
  void FitSizeLists();
  void RestoreAddTextSettings();
  void ApplyExtraTextRow(int n);

  std::unique_ptr<Ui::AddTextWindow> ui_;
  QPointer<CardWindow> card_;
  Row rows_[3];
  bool saved_ = false;
};

}  // namespace lunavex
