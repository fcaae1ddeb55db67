// The card window's form and what it does not say: the strip's mark and the
// timers.
#include <QPainter>
#include <QTimer>

#include "app/cards/card_window.h"
#include "app/widgets/form_font.h"
#include "app/widgets/form_names.h"
#include "app/widgets/text_box.h"
#include "ui_card_window.h"

namespace lunavex {
namespace {

// The small mark at the start of the resize strip.
QPixmap StripMark() {
  QPixmap mark(9, 9);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setPen(QColor(0x30, 0x60, 0xa0));
  painter.drawRect(0, 0, 8, 8);
  painter.drawLine(2, 4, 6, 4);
  painter.drawLine(4, 2, 4, 6);
  return mark;
}

}  // namespace

void CardWindow::BuildForm() {
  ui_->setupUi(this);
  ApplyFormNames(this);
  MoveFocusOnTab(this);
  setFont(FormFont());
  ui_->StripMark->setPixmap(StripMark());
  extraTextLabels_[0] = ui_->ExtraTextLabel1;
  extraTextLabels_[1] = ui_->ExtraTextLabel2;
  extraTextLabels_[2] = ui_->ExtraTextLabel3;

  FirstDrawTimer = new QTimer(this);
  FirstDrawTimer->setObjectName(QStringLiteral("时钟1"));
  FirstDrawTimer->setSingleShot(true);
  SnapshotTimer = new QTimer(this);
  SnapshotTimer->setObjectName(QStringLiteral("截图时钟"));
  SnapshotTimer->setSingleShot(true);
}

}  // namespace lunavex
