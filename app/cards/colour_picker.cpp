/*
 * Draws a button bevel with an inset colour swatch and lets a click pick a colour from the
 * standard colour dialog. Only a choice made that way emits ColourChanged.
 */
#include "app/cards/colour_picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace lunavex {

ColourPicker::ColourPicker(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, &ColourPicker::OpenDialog);
}

void ColourPicker::SetColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void ColourPicker::Choose(const QColor& colour) {
  // Invalid and unchanged colours are ignored, so picking the current colour again emits nothing.
  if (!colour.isValid() || colour == colour_) return;
  SetColour(colour);
  emit ColourChanged(colour_);
}

void ColourPicker::OpenDialog() {
  const QColor chosen = QColorDialog::getColor(colour_, this);
  if (chosen.isValid()) Choose(chosen);
}

void ColourPicker::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // The swatch is inset 4 pixels, and its outline is drawn one pixel in from the right and bottom
  // so that it stays inside the swatch.
  const QRect swatch = rect().adjusted(4, 4, -4, -4);
  painter.fillRect(swatch, colour_);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

}  // namespace lunavex
