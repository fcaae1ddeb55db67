#pragma once
// Control anchoring: a registered control keeps the margins it had at
// registration (or stretches) whenever its parent is resized. The controls
// are moved by an event filter on the parent, before the parent's own resize
// handling runs. Records go away with their control or parent.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace lunavex {

struct AnchorRecord {
  QPointer<QWidget> ParentWindow;
  QPointer<QWidget> ControlWindow;
  int Left = 0;
  int Top = 0;
  int RightMargin = 0;
  int BottomMargin = 0;
  int Width = 0;
  int Height = 0;
  int StretchWidth = 0;
  int KeepTop = 0;
  int FollowRight = 0;
  int StretchHeight = 0;
};

// The four flags of a registration; any non-zero flag counts as 1.
struct AnchorFlags {
  int StretchWidth = 0;
  int KeepTop = 0;
  int FollowRight = 0;
  int StretchHeight = 0;
};

// The named ways a control follows its parent (with the preset number).
namespace anchors {
// Width and height follow; left and top stay (1).
inline constexpr AnchorFlags kFill{1, 1, 1, 1};
// Moves with the bottom edge; left, width and height stay (2).
inline constexpr AnchorFlags kMoveWithBottom{1, 0, 0, 1};
// Moves with the right and the bottom edge; the size stays (3).
inline constexpr AnchorFlags kMoveWithBottomRight{0, 0, 1, 1};
// Height follows; left, top and width stay (4).
inline constexpr AnchorFlags kStretchDown{1, 1, 0, 1};
// Moves with the bottom edge; width follows (5).
inline constexpr AnchorFlags kMoveWithBottomStretchRight{1, 0, 1, 1};
// Moves with the right edge; height follows (6).
inline constexpr AnchorFlags kMoveWithRightStretchDown{0, 1, 1, 1};
// Moves with the right edge; top and size stay (7).
inline constexpr AnchorFlags kMoveWithRight{0, 1, 1, 0};
// Width follows; left, top and height stay (no preset).
inline constexpr AnchorFlags kStretchRight{1, 1, 1, 0};
}  // namespace anchors

// Registers control with the flags. Registering a control again replaces its
// record. A control that is missing (nullptr) or has no parent ends the
// program with a message.
void AnchorControl(QWidget* control, AnchorFlags flags);
void AnchorControl(QWidget* control, int stretchWidth, int keepTop, int followRight, int stretchHeight);

// AnchorControl with the flags of preset 1..7; other presets register nothing.
void AnchorControlPreset(QWidget* control, int preset);

// The live records in registration order.
const QList<AnchorRecord>& LayoutControlRecords();
// The parents that carry the anchoring filter.
QList<QWidget*> LayoutParentRecords();

}  // namespace lunavex
