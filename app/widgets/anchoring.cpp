/*
 * Keeps a process-wide list of anchor records and a list of parents that carry one shared event
 * filter. AnchorControl stores a control's geometry and its right and bottom margins as they are
 * at registration, and it hooks destroyed signals so that Forget prunes the lists. When a watched
 * parent is resized, the filter calls LayOut, which recomputes the geometry of that parent's
 * controls from the stored values and flags.
 */
#include "app/widgets/anchoring.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace lunavex {
namespace {

QList<AnchorRecord>& ControlRecords() {
  static QList<AnchorRecord> records;
  return records;
}

QList<QPointer<QWidget>>& ParentRecords() {
  static QList<QPointer<QWidget>> parents;
  return parents;
}

// Matches either a cleared QPointer or the pointer itself, so a destroyed object is dropped
// whichever way it is seen. Forget(nullptr) only prunes records that are already dead.
void Forget(QObject* gone) {
  auto& records = ControlRecords();
  records.erase(std::remove_if(records.begin(), records.end(),
                               [gone](const AnchorRecord& r) {
                                 return r.ControlWindow.isNull() || r.ParentWindow.isNull() ||
                                        r.ControlWindow == gone || r.ParentWindow == gone;
                               }),
                records.end());
  auto& parents = ParentRecords();
  parents.erase(std::remove_if(parents.begin(), parents.end(),
                               [gone](const QPointer<QWidget>& p) { return p.isNull() || p == gone; }),
                parents.end());
}

void LayOut(QWidget* parent) {
  const int w = parent->width();
  const int h = parent->height();
  // Moving a control may resize a nested anchored parent, which re-enters
  // here for its own children; iterate over a snapshot.
  const QList<AnchorRecord> snapshot = ControlRecords();
  for (const AnchorRecord& r : snapshot) {
    if (r.ParentWindow != parent || r.ControlWindow.isNull()) continue;
    int left = r.Left, top = r.Top, width = r.Width, height = r.Height;
    // StretchWidth counts only together with FollowRight. For example, a control at Left 10 and
    // Width 100, registered in a parent 300 wide, has RightMargin 190. At width 400 it moves to
    // left 110, or, when it stretches, gets width 200.
    if (r.FollowRight) {
      if (r.StretchWidth) {
        width = w - r.Left - r.RightMargin;
      } else {
        left = w - r.Width - r.RightMargin;
      }
    }
    // Without KeepTop the control moves with the bottom edge and StretchHeight is ignored, as in
    // preset 2.
    if (!r.KeepTop) {
      top = h - r.Height - r.BottomMargin;
    } else if (r.StretchHeight) {
      height = h - r.Top - r.BottomMargin;
    }
    // A parent made smaller than the margins would give a negative size, which is clamped to 0.
    r.ControlWindow->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    r.ControlWindow->update();
  }
}

class AnchorFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only resizes of the registered parents lead to a layout.
    if (event->type() == QEvent::Resize && watched->isWidgetType()) {
      LayOut(static_cast<QWidget*>(watched));
    }
    return false;  // the parent's own handling always follows
  }
};

AnchorFilter* Filter() {
  // Made once, on the first registration, and owned by the application instance. It is also the
  // context of the destroyed connections, so they end when it does.
  static AnchorFilter* filter = new AnchorFilter(QCoreApplication::instance());
  return filter;
}

}  // namespace

void AnchorControl(QWidget* control, int stretchWidth, int keepTop, int followRight, int stretchHeight) {
  AnchorControl(control, AnchorFlags{stretchWidth, keepTop, followRight, stretchHeight});
}

void AnchorControl(QWidget* control, AnchorFlags flags) {
  // A control that is not there is the caller's fault: skipping it would
  // leave a window that lays out wrongly without a word.
  if (control == nullptr) qFatal("AnchorControl: there is no control to anchor");
  if (control->parentWidget() == nullptr) {
    qFatal("AnchorControl: the control \"%s\" has no parent to follow", qUtf8Printable(control->objectName()));
  }
  QWidget* parent = control->parentWidget();

  AnchorRecord record;
  record.ParentWindow = parent;
  record.ControlWindow = control;
  const QRect g = control->geometry();  // in the parent's client coordinates
  record.Left = g.x();
  record.Top = g.y();
  record.Width = g.width();
  record.Height = g.height();
  // The margins are measured against the parent's size at registration, so a control should be
  // anchored after its parent has its designed size.
  record.RightMargin = parent->width() - (g.x() + g.width());
  record.BottomMargin = parent->height() - (g.y() + g.height());
  record.StretchWidth = flags.StretchWidth != 0;
  record.KeepTop = flags.KeepTop != 0;
  record.FollowRight = flags.FollowRight != 0;
  record.StretchHeight = flags.StretchHeight != 0;

  auto& records = ControlRecords();
  auto found = std::find_if(records.begin(), records.end(),
                            [control](const AnchorRecord& r) { return r.ControlWindow == control; });
  // Registering again replaces the record but does not add a second destroyed connection.
  if (found != records.end()) {
    *found = record;
  } else {
    records.append(record);
    QObject::connect(control, &QObject::destroyed, Filter(), [](QObject* gone) { Forget(gone); });
  }

  auto& parents = ParentRecords();
  // Each parent gets the filter and its destroyed hook only once.
  if (!parents.contains(parent)) {
    parents.append(parent);
    parent->installEventFilter(Filter());
    QObject::connect(parent, &QObject::destroyed, Filter(), [](QObject* gone) { Forget(gone); });
  }
}

void AnchorControlPreset(QWidget* control, int preset) {
  static constexpr AnchorFlags kPresets[] = {
      anchors::kFill,
      anchors::kMoveWithBottom,
      anchors::kMoveWithBottomRight,
      anchors::kStretchDown,
      anchors::kMoveWithBottomStretchRight,
      anchors::kMoveWithRightStretchDown,
      anchors::kMoveWithRight,
  };
  // The table is indexed from preset 1, so kPresets[preset - 1] stays in bounds only for 1 to 7.
  if (preset < 1 || preset > 7) return;
  AnchorControl(control, kPresets[preset - 1]);
}

const QList<AnchorRecord>& LayoutControlRecords() {
  Forget(nullptr);  // drop records whose objects are already gone
  return ControlRecords();
}

// Copies the pointers of the parents still alive and leaves the list itself unpruned.
QList<QWidget*> LayoutParentRecords() {
  QList<QWidget*> out;
  for (const auto& p : ParentRecords()) {
    if (!p.isNull()) out.append(p.data());
  }
  return out;
}

}  // namespace lunavex
