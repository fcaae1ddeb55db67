/*
 * A proxy of the application's style takes over only the geometry and painting of group boxes
 * without a check box. There the frame's top line runs through the middle of the title, and the
 * line is clipped away behind the title text. Every FramedGroupBox sets the one shared proxy on
 * itself when it is made, so other widgets keep the application's style. Geometry and painting
 * agree because drawComplexControl takes its rectangles from subControlRect.
 */
#include "app/widgets/framed_group_box.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionGroupBox>

namespace lunavex {
namespace {

constexpr int kTitleLeft = 8;
constexpr int kTitlePadding = 3;
constexpr qreal kCornerRadius = 3;

// The application's style, except that a group box's frame line runs
// through the middle of its title. Only the group boxes use it: the boxes'
// controls keep the application's style and take their fonts as usual.
class FramedTitleStyle : public QProxyStyle {
 public:
  explicit FramedTitleStyle(const QString& base) : QProxyStyle(base) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Checkable boxes, and every control other than a group box, keep the base style's layout.
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
      return QProxyStyle::subControlRect(control, option, part, widget);
    }
    const QFontMetrics& metrics = option->fontMetrics;
    // Example: a title text 40 pixels wide with a font 16 pixels high gives the label rectangle
    // (8, 0, 46, 16). Its center y is 7, so the frame starts 7 pixels down, which is the title's
    // middle line.
    const QRect title(kTitleLeft, 0, metrics.horizontalAdvance(box->text) + 2 * kTitlePadding, metrics.height());
    const QRect frame = option->rect.adjusted(0, title.center().y(), 0, 0);
    switch (part) {
      case SC_GroupBoxLabel:
        return title;
      case SC_GroupBoxFrame:
        return frame;
      case SC_GroupBoxContents:
        // The contents start one pixel inside the frame line on each side.
        return frame.adjusted(1, 1, -1, -1);
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
    const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
    const bool hasTitle = !box->text.isEmpty() && (box->subControls & SC_GroupBoxLabel);
    painter->save();
    if (box->subControls & SC_GroupBoxFrame) {
      QRegion around(option->rect);
      // Cutting the title rectangle out of the clip stops the frame line at the title's edges
      // instead of letting it cross the text.
      if (hasTitle) around -= title;
      painter->setClipRegion(around);
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(option->palette.color(QPalette::Mid));
      painter->setBrush(Qt::NoBrush);
      // The half-pixel inset centres the one-pixel antialiased line on pixel centres, so it stays
      // sharp.
      painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
      painter->setClipping(false);
    }
    if (hasTitle) {
      drawItemText(painter, title, Qt::AlignCenter | Qt::TextShowMnemonic, option->palette,
                   option->state & State_Enabled, box->text, QPalette::WindowText);
    }
    painter->restore();
  }
};

// One style for every box, made on the window thread when the first box is;
// it goes with the application.
QStyle* BoxStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    // Built from the name of the current application style, so the proxy wraps a fresh instance of
    // that style.
    style = new FramedTitleStyle(QApplication::style()->name());
    // Owned by the application. If the style is ever deleted, the QPointer clears and the next box
    // makes a new one.
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

FramedGroupBox::FramedGroupBox(QWidget* parent) : QGroupBox(parent) { setStyle(BoxStyle()); }

}  // namespace lunavex
