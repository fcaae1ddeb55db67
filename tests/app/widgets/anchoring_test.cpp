// Anchoring: controls keep their registration margins when the parent resizes.
#include <gtest/gtest.h>

#include <QFrame>
#include <QWidget>

#include <memory>

#include "app/widgets/anchoring.h"
#include "common/case_names.h"

namespace lunavex {
namespace {

// A shown host with a 400 x 300 parent in it; resize events are delivered at once.
struct Stage {
  // The host owns the parent, and the parent owns every control, so destroying the Stage deletes
  // them all; DestroyedParentLeavesNoRecords relies on this.
  std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
  QWidget* parent = new QWidget(host.get());
  Stage() {
    host->resize(800, 600);
    parent->setGeometry(0, 0, 400, 300);
    host->show();
  }
  // Creates a shown child of the parent at g; the geometry it has when anchored is the one that
  // gets registered.
  QWidget* Control(const QRect& g) {
    auto* c = new QWidget(parent);
    c->setGeometry(g);
    c->show();
    return c;
  }
};

// Counts the registration records for control, adding 1 for each record whose ControlWindow
// matches; it is used to check for no record and for no duplicates.
int RecordsFor(const QWidget* control) {
  int n = 0;
  for (const auto& r : LayoutControlRecords()) n += r.ControlWindow == control;
  return n;
}

struct GrowCase {
  const char* name;
  int flags[4];  // StretchWidth, KeepTop, FollowRight, StretchHeight
  QRect expected;
};

class AnchorGrowTest : public testing::TestWithParam<GrowCase> {};

// Grows the parent from 400 x 300 to 500 x 350. For example, stretching both ways gives a width of
// 100 + 100 = 200 and a height of 40 + 50 = 90, while following right and bottom moves x from 20
// to 120 and y from 30 to 80.
TEST_P(AnchorGrowTest, GrowBy100x50) {
  const GrowCase& c = GetParam();
  Stage stage;
  QWidget* control = stage.Control(QRect(20, 30, 100, 40));
  AnchorControl(control, c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
  stage.parent->resize(500, 350);
  EXPECT_EQ(control->geometry(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, AnchorGrowTest,
    testing::Values(GrowCase{"preset 1: stretch both", {1, 1, 1, 1}, QRect(20, 30, 200, 90)},
                    GrowCase{"preset 3: follow right and bottom", {0, 0, 1, 1}, QRect(120, 80, 100, 40)},
                    GrowCase{"preset 4: height only", {1, 1, 0, 1}, QRect(20, 30, 100, 90)},
                    GrowCase{"KeepTop 0 moves, never stretches", {0, 0, 0, 1}, QRect(20, 80, 100, 40)},
                    GrowCase{"FollowRight 0 stays horizontally", {1, 1, 0, 0}, QRect(20, 30, 100, 40)},
                    GrowCase{"preset 7: follow right, top stays", {0, 1, 1, 0}, QRect(120, 30, 100, 40)},
                    GrowCase{"non-zero flags count as 1", {5, 7, -1, 2}, QRect(20, 30, 200, 90)}),
    testing_support::NameByField<&GrowCase::name>());

// expected[i] holds the geometry for preset i + 1 after the same growth by 100 x 50.
TEST(AnchorPresetTest, PresetsMatchTheirFlags) {
  const QRect expected[] = {
      QRect(20, 30, 200, 90), QRect(20, 80, 100, 40),  QRect(120, 80, 100, 40), QRect(20, 30, 100, 90),
      QRect(20, 80, 200, 40), QRect(120, 30, 100, 90), QRect(120, 30, 100, 40),
  };
  for (int preset = 1; preset <= 7; ++preset) {
    Stage stage;
    QWidget* control = stage.Control(QRect(20, 30, 100, 40));
    AnchorControlPreset(control, preset);
    stage.parent->resize(500, 350);
    EXPECT_EQ(control->geometry(), expected[preset - 1]) << "preset " << preset;
  }
}

// Each named way follows the parent as its preset does (or, for the one
// without a preset, as its flags say).
TEST(AnchorPresetTest, NamedFlagsMoveAsTheirPresets) {
  // kStretchRight has no preset, and it only widens: 100 + 100 = 200 wide, with the height and
  // position unchanged.
  const struct {
    const char* name;
    AnchorFlags flags;
    QRect expected;
  } cases[] = {
      {"kFill", anchors::kFill, QRect(20, 30, 200, 90)},
      {"kMoveWithBottom", anchors::kMoveWithBottom, QRect(20, 80, 100, 40)},
      {"kMoveWithBottomRight", anchors::kMoveWithBottomRight, QRect(120, 80, 100, 40)},
      {"kStretchDown", anchors::kStretchDown, QRect(20, 30, 100, 90)},
      {"kMoveWithBottomStretchRight", anchors::kMoveWithBottomStretchRight, QRect(20, 80, 200, 40)},
      {"kMoveWithRightStretchDown", anchors::kMoveWithRightStretchDown, QRect(120, 30, 100, 90)},
      {"kMoveWithRight", anchors::kMoveWithRight, QRect(120, 30, 100, 40)},
      {"kStretchRight", anchors::kStretchRight, QRect(20, 30, 200, 40)},
  };
  for (const auto& c : cases) {
    Stage stage;
    QWidget* control = stage.Control(QRect(20, 30, 100, 40));
    AnchorControl(control, c.flags);
    stage.parent->resize(500, 350);
    EXPECT_EQ(control->geometry(), c.expected) << c.name;
  }
}

// Presets outside 1 to 7 add no record, and the control stays where it was when the parent grows.
TEST(AnchorPresetTest, OutOfRangeRegistersNothing) {
  Stage stage;
  QWidget* control = stage.Control(QRect(20, 30, 100, 40));
  AnchorControlPreset(control, 0);
  AnchorControlPreset(control, 8);
  EXPECT_EQ(RecordsFor(control), 0);
  stage.parent->resize(500, 350);
  EXPECT_EQ(control->geometry(), QRect(20, 30, 100, 40));
}

// A control that is not there, or has no parent to follow, stops the
// program with a message instead of being passed over. The death tests run
// in a fresh copy of the test program: the window system may have threads.
TEST(AnchorDeathTest, MissingControlStopsWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(AnchorControl(nullptr, anchors::kFill), "AnchorControl: there is no control to anchor");
  EXPECT_DEATH(AnchorControlPreset(nullptr, 1), "AnchorControl: there is no control to anchor");
}

TEST(AnchorDeathTest, ControlWithoutAParentStopsWithItsName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QWidget alone;
  alone.setObjectName(QStringLiteral("孤立控件"));
  EXPECT_DEATH(AnchorControl(&alone, anchors::kFill), "the control \"孤立控件\" has no parent");
  // The failure happened in the child process, so this process holds no record for the control
  // either.
  EXPECT_EQ(RecordsFor(&alone), 0);
}

// The moved control keeps its right and bottom gaps of 400 - 310 = 90 and 300 - 220 = 80, which
// puts it at (-150, -100) in a 0 x 0 parent. The stretched control's computed size would be
// negative and is held at zero. Restoring 400 x 300 gives back both original geometries, so the
// margins come from the registration and not from the clamped geometry.
TEST(AnchorTest, ShrinkToNothingAndRestore) {
  Stage stage;
  QWidget* stretched = stage.Control(QRect(20, 30, 100, 40));
  QWidget* moved = stage.Control(QRect(250, 200, 60, 20));
  AnchorControlPreset(stretched, 1);
  AnchorControlPreset(moved, 3);
  stage.parent->resize(0, 0);
  // Positions come out negative as computed; sizes cannot go below zero.
  EXPECT_EQ(moved->pos(), QPoint(-60 - 90, -20 - 80));
  EXPECT_EQ(stretched->size(), QSize(0, 0));
  stage.parent->resize(400, 300);
  EXPECT_EQ(stretched->geometry(), QRect(20, 30, 100, 40));
  EXPECT_EQ(moved->geometry(), QRect(250, 200, 60, 20));
}

// The second registration replaces the first and takes the geometry at that moment. Preset 3 then
// moves (10, 10) by 100 x 50 to (110, 60), with the size unchanged.
TEST(AnchorTest, ReRegistrationReplacesTheRecord) {
  Stage stage;
  QWidget* control = stage.Control(QRect(20, 30, 100, 40));
  AnchorControlPreset(control, 1);
  control->setGeometry(10, 10, 50, 50);  // new registration geometry
  AnchorControlPreset(control, 3);
  EXPECT_EQ(RecordsFor(control), 1);
  EXPECT_EQ(LayoutParentRecords().count(stage.parent), 1);
  stage.parent->resize(500, 350);
  EXPECT_EQ(control->geometry(), QRect(110, 60, 50, 50));
}

// Two controls under one parent share a single parent record, and each still moves by its own
// preset.
TEST(AnchorTest, SecondControlKeepsOneFilterOnTheParent) {
  Stage stage;
  QWidget* a = stage.Control(QRect(20, 30, 100, 40));
  QWidget* b = stage.Control(QRect(200, 30, 100, 40));
  AnchorControlPreset(a, 1);
  AnchorControlPreset(b, 7);
  EXPECT_EQ(LayoutParentRecords().count(stage.parent), 1);
  stage.parent->resize(500, 350);
  EXPECT_EQ(a->geometry(), QRect(20, 30, 200, 90));
  EXPECT_EQ(b->geometry(), QRect(300, 30, 100, 40));
}

// The controls move before the parent's own resize handling sees the event.
class ResizeWatcher : public QWidget {
 public:
  using QWidget::QWidget;
  QWidget* child = nullptr;
  int childWidthSeen = -1;

 protected:
  // Records the child's width at the moment the parent handles its own resize.
  void resizeEvent(QResizeEvent*) override { childWidthSeen = child->width(); }
};

// The child grows from 300 to 400 wide before the parent's handler runs, so the handler already
// sees the moved controls.
TEST(AnchorTest, ControlsMoveBeforeTheParentsHandler) {
  QWidget host;
  auto* parent = new ResizeWatcher(&host);
  parent->setGeometry(0, 0, 400, 300);
  parent->child = new QWidget(parent);
  parent->child->setGeometry(10, 10, 300, 200);
  host.resize(800, 600);
  host.show();
  AnchorControlPreset(parent->child, 1);
  parent->resize(500, 300);
  EXPECT_EQ(parent->childWidthSeen, 400);
}

// The frame grows by 100 x 50, to 400 x 250. Its registered child then follows the frame rather
// than the outer parent, growing from 250 x 150 to 350 x 200.
TEST(AnchorTest, NestedFrameRelaysItsChildren) {
  Stage stage;
  auto* frame = new QFrame(stage.parent);
  frame->setGeometry(10, 10, 300, 200);
  auto* inner = new QWidget(frame);
  inner->setGeometry(5, 5, 250, 150);
  frame->show();
  inner->show();
  AnchorControlPreset(frame, 1);
  AnchorControlPreset(inner, 1);
  stage.parent->resize(500, 350);
  EXPECT_EQ(frame->geometry(), QRect(10, 10, 400, 250));
  EXPECT_EQ(inner->geometry(), QRect(5, 5, 350, 200));
}

// Deleting a control removes its record, and the control that remains still follows the parent.
TEST(AnchorTest, DestroyedControlLeavesNoRecord) {
  Stage stage;
  QWidget* gone = stage.Control(QRect(20, 30, 100, 40));
  QWidget* kept = stage.Control(QRect(20, 100, 100, 40));
  AnchorControlPreset(gone, 1);
  AnchorControlPreset(kept, 1);
  delete gone;
  EXPECT_EQ(RecordsFor(gone), 0);
  stage.parent->resize(500, 350);
  EXPECT_EQ(kept->geometry(), QRect(20, 100, 200, 90));
}

TEST(AnchorTest, DestroyedParentLeavesNoRecords) {
  // Records left over from earlier tests are counted first, so only this test's two are compared.
  const int before = LayoutControlRecords().size();
  QWidget* parent = nullptr;
  {
    Stage stage;
    parent = stage.parent;
    AnchorControlPreset(stage.Control(QRect(20, 30, 100, 40)), 1);
    AnchorControlPreset(stage.Control(QRect(20, 90, 100, 40)), 3);
    EXPECT_EQ(LayoutControlRecords().size(), before + 2);
  }
  EXPECT_EQ(LayoutControlRecords().size(), before);
  EXPECT_FALSE(LayoutParentRecords().contains(parent));
}

}  // namespace
}  // namespace lunavex
