/*
 * Paints one extra card text over its own rectangle and lets the left button drag it within its
 * parent. A press records the grab point inside the label, a move places the label so that this
 * point stays under the cursor, and a release ends the drag.
 */
#include "app/cards/extra_text_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace lunavex {

ExtraTextLabel::ExtraTextLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::SizeAllCursor);
}

void ExtraTextLabel::SetText(const QString& text) {
  text_.Text = text;
  update();
}

void ExtraTextLabel::SetFace(const QString& face) {
  text_.Face = face;
  update();
}

void ExtraTextLabel::SetSize(int size) {
  text_.Size = size;
  update();
}

void ExtraTextLabel::SetColour(const QColor& colour) {
  text_.Colour = colour;
  update();
}

void ExtraTextLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  CardExtraText text = text_;
  // The box is set to the label's own rectangle at paint time, since text_ carries no box of its
  // own.
  text.Box = rect();
  PaintExtraText(painter, text, QPoint(0, 0));
}

void ExtraTextLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  grab_ = event->position().toPoint();
}

void ExtraTextLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // For example, grabbed at (10, 5) with the cursor now at (30, 12) in label coordinates, the
  // label moves by (20, 7) in its parent.
  move(mapToParent(event->position().toPoint() - grab_));
}

void ExtraTextLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace lunavex
