// Owned windows are transient for their owner: under a window manager they
// stay above it when the owner is clicked.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/widgets/window_opener.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "screen_pixels.h"
#include "x_session.h"

namespace lunavex {
namespace {

using testing_support::ClickAt;
using testing_support::OwnedWindowOpenings;
using testing_support::PlaceOnScreen;
using testing_support::ScreenTest;
using testing_support::SettledPixels;
using testing_support::StackingOrder;
using testing_support::TransientFor;
using testing_support::WaitFor;

class StackingTest : public ScreenTest, public testing::WithParamInterface<size_t> {};

TEST_P(StackingTest, OwnedWindowStaysAboveItsOwnerWhenTheOwnerIsClicked) {
  StartMainWindow(true);
  if (HasFatalFailure()) return;
  MainWindow& owner = *window_;
  QPointer<QWidget> owned = OwnedWindowOpenings()[GetParam()].open(owner);
  ASSERT_TRUE(owned);
  const quint64 ownedId = owned->winId();
  const quint64 ownerId = owner.winId();
  ASSERT_TRUE(WaitFor([&] { return StackingOrder().contains(ownedId); }, 20000));

  EXPECT_EQ(TransientFor(ownedId), ownerId);

  // Leave the owner's title bar free, then click it. Some windows maximise
  // themselves once they are up.
  ASSERT_FALSE(SettledPixels(QRect(0, 0, 1280, 800)).isNull());
  owned->showNormal();
  owned->move(owner.frameGeometry().topLeft() + QPoint(260, 200));
  // The widget's geometry changes at once; the click must wait for the window
  // manager to have moved the window out of the way.
  ASSERT_TRUE(WaitFor([&] { return PlaceOnScreen(ownedId).top() > owner.frameGeometry().top() + 150; }, 20000))
      << "the owned window stays at " << PlaceOnScreen(ownedId).top();
  const QPoint title(owner.frameGeometry().center().x(), (owner.frameGeometry().top() + owner.geometry().top()) / 2);
  ASSERT_TRUE(ClickAt(title));
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &owner; }, 20000))
      << "the click did not reach the owner: active "
      << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
      << ", modal " << owned->isModal();

  // The window manager has restacked by the time it focused the owner.
  const QList<quint64> order = StackingOrder();
  ASSERT_TRUE(order.contains(ownerId) && order.contains(ownedId));
  EXPECT_GT(order.indexOf(ownedId), order.indexOf(ownerId)) << "the owner came above its owned window";
}

INSTANTIATE_TEST_SUITE_P(EveryOwnedWindow, StackingTest, testing::Range<size_t>(0, OwnedWindowOpenings().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return std::string(OwnedWindowOpenings()[info.param].name);
                         });

}  // namespace
}  // namespace lunavex
