#include "app/main_window_status_bar.h"

#include <QLabel>
#include <QSizeGrip>

namespace lunavex {

PartStatusBar::PartStatusBar(const QList<int>& partWidths, QWidget* parent)
    : QStatusBar(parent), widths_(partWidths) {
  setFixedHeight(22);
  for (int i = 0; i < widths_.size(); ++i) {
    auto* part = new QLabel(this);
    part->setObjectName(QStringLiteral("part%1").arg(i));
    part->setTextFormat(Qt::PlainText);
    part->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    part->setStyleSheet(QStringLiteral("QLabel { border-right: 1px solid palette(mid); padding-left: 4px; }"));
    parts_.append(part);
  }
  PlaceParts();
}

int PartStatusBar::PartWidth(int part) const {
  return part >= 0 && part < parts_.size() ? parts_[part]->width() : 0;
}

QString PartStatusBar::PartText(int part) const {
  return part >= 0 && part < parts_.size() ? parts_[part]->text() : QString();
}

void PartStatusBar::SetPartText(int part, const QString& text) {
  if (part >= 0 && part < parts_.size()) parts_[part]->setText(text);
}

void PartStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  PlaceParts();
}

void PartStatusBar::PlaceParts() {
  int x = 0;
  for (int i = 0; i < parts_.size(); ++i) {
    parts_[i]->setGeometry(x, 1, widths_[i], height() - 2);
    x += widths_[i];
  }
  // The size grip stays visible over the parts it shares the corner with.
  if (auto* grip = findChild<QSizeGrip*>()) grip->raise();
}

}  // namespace lunavex
