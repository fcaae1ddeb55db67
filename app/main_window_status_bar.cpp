/*
 * A status bar whose parts are its direct child labels. The form places the labels, and the
 * accessors address them by index in left-to-right order. Parts() recomputes that order on every
 * call, so indices follow the labels' current x positions rather than creation order. Every
 * accessor checks the index; an unknown part reads as width 0 or empty text, and writing to it
 * does nothing. On resize, the size grip is raised above the labels.
 */
#include "app/main_window_status_bar.h"

#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

namespace lunavex {

PartStatusBar::PartStatusBar(QWidget* parent) : QStatusBar(parent) {}

QList<QLabel*> PartStatusBar::Parts() const {
  QList<QLabel*> parts = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  // Sorting by x each time means a label that moves changes its index. Two labels at the same x
  // have no set order.
  std::sort(parts.begin(), parts.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
  return parts;
}

int PartStatusBar::PartWidth(int part) const {
  const QList<QLabel*> parts = Parts();
  // An out-of-range part gives 0 rather than failing.
  return part >= 0 && part < parts.size() ? parts[part]->width() : 0;
}

QString PartStatusBar::PartText(int part) const {
  const QList<QLabel*> parts = Parts();
  return part >= 0 && part < parts.size() ? parts[part]->text() : QString();
}

void PartStatusBar::SetPartText(int part, const QString& text) {
  const QList<QLabel*> parts = Parts();
  if (part >= 0 && part < parts.size()) parts[part]->setText(text);
}

// The size grip stays visible over the parts it shares the corner with.
void PartStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  // The grip is raised after the base resize, which may have repositioned it.
  if (auto* grip = findChild<QSizeGrip*>()) grip->raise();
}

}  // namespace lunavex
