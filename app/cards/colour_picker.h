#pragma once
// A colour picker: a swatch of its colour; a click lets the user choose
// another colour. Setting the colour from code raises no event.
#include <QColor>
#include <QPushButton>

namespace lunavex {

class ColourPicker : public QPushButton {
  Q_OBJECT
  // The form's design colour.
  Q_PROPERTY(QColor colour READ Colour WRITE SetColour)

 public:
  explicit ColourPicker(QWidget* parent = nullptr);

  QColor Colour() const { return colour_; }
  void SetColour(const QColor& colour);
  // What the user's choice does: takes the colour and raises ColourChanged
  // when it differs from the current one.
  void Choose(const QColor& colour);

 signals:
  void ColourChanged(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OpenDialog();

  QColor colour_ = Qt::white;
};

}  // namespace lunavex
