// Windows repaint what other windows uncover, on a real X screen, before and
// after web windows were opened and closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include "app/widgets/window_opener.h"
#include "main_window_fixture.h"
#include "screen_fixture.h"
#include "screen_pixels.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

using testing_support::BandDownTo;
using testing_support::Covered;
using testing_support::IsExposed;
using testing_support::NamedOpening;
using testing_support::OwnedWindowOpenings;
using testing_support::ScreenTest;
using testing_support::SettledPixels;
using testing_support::ShowsAgain;
using testing_support::WaitFor;
using testing_support::WebWindowOpenings;

// A plain window laid over rect and taken away again; true when the screen
// then shows before in rect again.
bool RepaintsAfterCover(const QRect& rect, const QImage& before, int* differing) {
  {
    // The cover lives only inside this block; leaving the block destroys it, so the check after
    // the block sees what gets repainted once the cover is gone.
    QWidget cover(nullptr, Qt::Window);
    cover.setAutoFillBackground(true);
    // A red background makes the cover's pixels differ from the band, so Covered can see that it
    // is up.
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    // The cover reaches 20 pixels past rect on every side: a 1280 x 60 band gets a 1320 x 100
    // window starting 20 pixels up and to the left.
    cover.setGeometry(rect.adjusted(-20, -20, 20, 20));
    cover.show();
    cover.raise();
    // If the cover never changed rect, a later match would prove no repaint; -1 in differing marks
    // this case apart from a count of pixels.
    if (!Covered(rect, before)) {
      *differing = -1;
      return false;
    }
  }
  return ShowsAgain(rect, before, differing);
}

// The parameters are an index into WebWindowOpenings and whether openbox runs.
class WebWindowRepaintTest : public ScreenTest, public testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(WebWindowRepaintTest, MainWindowRepaintsWhatTheClosedWebWindowUncovers) {
  // Structured binding: opening picks the web window, withWindowManager decides whether openbox is
  // started.
  const auto [opening, withWindowManager] = GetParam();
  StartMainWindow(withWindowManager);
  if (HasFatalFailure()) return;
  // The band covers the main window's menu bar and toolbar, from its client top down to the
  // toolbar's bottom.
  const QRect band = BandDownTo(window_.get(), Form(*window_).MainToolbar);
  // Taken only once it stops changing, so later comparisons are against a steady picture.
  const QImage before = SettledPixels(band);
  ASSERT_FALSE(before.isNull());

  OpenAndCloseWebWindow(WebWindowOpenings()[opening].open);
  // OpenAndCloseWebWindow reports its failures as fatal; this returns before comparing against a
  // window that was never covered.
  if (HasFatalFailure()) return;
  int differing = 0;
  // ShowsAgain keeps reading the screen for up to 20 s, so a repaint that comes late still passes.
  EXPECT_TRUE(ShowsAgain(band, before, &differing))
      << differing << " pixels of the menu bar and toolbar were not repainted";

  // And again for what a second window uncovers later.
  EXPECT_TRUE(RepaintsAfterCover(band, before, &differing))
      << differing << " pixels of the menu bar and toolbar were not repainted after a cover";
}

// Builds names such as DictionaryWithWindowManager from the opening's name and the flag.
std::string WebCaseName(const testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
  return std::string(WebWindowOpenings()[std::get<0>(info.param)].name) +
         (std::get<1>(info.param) ? "WithWindowManager" : "WithoutWindowManager");
}

// Range 0 to 5 covers the five entries of WebWindowOpenings, each run with and without openbox:
// ten cases.
INSTANTIATE_TEST_SUITE_P(EveryWebWindow, WebWindowRepaintTest,
                         testing::Combine(testing::Range<size_t>(0, 5), testing::Bool()), WebCaseName);

// Windows opened after a web window was open and closed: the card window
// and the custom-combination window.
const NamedOpening& LaterWindow(size_t index) { return OwnedWindowOpenings()[index == 0 ? 1 : 3]; }

class LaterWindowRepaintTest : public ScreenTest, public testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(LaterWindowRepaintTest, WindowOpenedAfterAWebWindowRepaintsWhatACoverUncovers) {
  const auto [later, withWindowManager] = GetParam();
  StartMainWindow(withWindowManager);
  if (HasFatalFailure()) return;
  const QRect band = BandDownTo(window_.get(), Form(*window_).MainToolbar);
  const QImage mainBefore = SettledPixels(band);
  ASSERT_FALSE(mainBefore.isNull());
  // The dictionary, entry 0, is the web window opened and closed first.
  OpenAndCloseWebWindow(WebWindowOpenings()[0].open);
  if (HasFatalFailure()) return;

  // The QPointer turns null if the window is destroyed, so a later check sees its destruction.
  QPointer<QWidget> window = LaterWindow(later).open(*window_);
  ASSERT_TRUE(window);
  ASSERT_TRUE(WaitFor([&] { return IsExposed(window); }, 20000));
  // The later window's top strip, at most 120 pixels high: a 400 x 300 window gives a 400 x 120
  // strip at its global top-left.
  const QRect top(window->mapToGlobal(QPoint(0, 0)), QSize(window->width(), std::min(window->height(), 120)));
  const QImage before = SettledPixels(top);
  ASSERT_FALSE(before.isNull());
  int differing = 0;
  EXPECT_TRUE(RepaintsAfterCover(top, before, &differing)) << differing << " pixels were not repainted";
  // The later window must be gone before the main window's band can show again.
  ASSERT_TRUE(CloseAndWaitGone(window));

  // The main window under it too.
  EXPECT_TRUE(ShowsAgain(band, mainBefore, &differing)) << differing << " main window pixels were not repainted";
}

std::string LaterCaseName(const testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
  // LaterWindow maps 0 to the card window and 1 to the custom-combination window.
  return std::string(LaterWindow(std::get<0>(info.param)).name) +
         (std::get<1>(info.param) ? "WithWindowManager" : "WithoutWindowManager");
}

// Two later windows, each with and without openbox: four cases.
INSTANTIATE_TEST_SUITE_P(CardAndCustomCombination, LaterWindowRepaintTest,
                         testing::Combine(testing::Range<size_t>(0, 2), testing::Bool()), LaterCaseName);

}  // namespace
}  // namespace lunavex
