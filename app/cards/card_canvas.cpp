/*
 * Holds a background picture and a drawn card image and paints both over white from the top-left
 * corner, with the card on top. Picture renders the same into an image of the widget's size. A new
 * background drops the current card.
 */
#include "app/cards/card_canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace lunavex {

// Opaque painting is allowed because every paint first fills its whole area white.
CardCanvas::CardCanvas(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void CardCanvas::SetBackground(const QImage& picture) {
  background_ = picture;
  card_ = QImage();
  update();
}

void CardCanvas::SetCard(const QImage& card) {
  card_ = card;
  update();
}

namespace {

void PaintCanvas(QPainter& painter, QRect area, const QImage& background, const QImage& card) {
  painter.fillRect(area, Qt::white);
  painter.drawImage(QPoint(0, 0), background);
  if (!card.isNull()) painter.drawImage(QPoint(0, 0), card);
}

}  // namespace

QImage CardCanvas::Picture() const {
  // The image is at least 1 by 1, so a canvas with no size still yields an image; 3780 dots per
  // metre is 96 dpi.
  QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter painter(&image);
  PaintCanvas(painter, image.rect(), background_, card_);
  return image;
}

void CardCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintCanvas(painter, rect(), background_, card_);
}

void CardCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  setCursor(Qt::SizeAllCursor);
}

void CardCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Only a left release that follows a left press on this widget reports a drop.
  const bool wasDragging = dragging_;
  dragging_ = false;
  unsetCursor();
  if (wasDragging) emit Dropped(event->position().toPoint());
}

}  // namespace lunavex
