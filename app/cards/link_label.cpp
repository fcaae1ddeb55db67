/*
 * Shows a label in link blue with a pointing hand. A left press becomes Pressed and is consumed;
 * other buttons go on to QLabel.
 */
#include "app/cards/link_label.h"

#include <QMouseEvent>

namespace lunavex {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 238));
  setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit Pressed();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

}  // namespace lunavex
