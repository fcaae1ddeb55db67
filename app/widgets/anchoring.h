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

// Registers control (which must have a parent) with the four flags; any
// non-zero flag counts as 1. Registering a control again replaces its record.
void AnchorControl(QWidget* control, int stretchWidth, int keepTop, int followRight,
                   int stretchHeight);

// AnchorControl with the flags of preset 1..7; other presets register nothing.
void AnchorControlPreset(QWidget* control, int preset);

// Registers the nine anchored controls of the main window, found by their
// form names below mainWindow.
void AnchorMainWindowControls(QWidget* mainWindow);

// The live records in registration order.
const QList<AnchorRecord>& LayoutControlRecords();
// The parents that carry the anchoring filter.
QList<QWidget*> LayoutParentRecords();

}  // namespace lunavex
