// The web windows come on demand: this program links only the window basics,
// as the program's start does, so the web engine is not in the process until
// the first web window is asked for. Runs on the X display (xvfb-run).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>
#include <QWidget>

#include <cstring>

#include <link.h>

#include "app/widgets/web_windows.h"
#include "app/widgets/window_opener.h"
#include "common/local_http_server.h"
#include "common/modal_answers.h"
#include "common/odd_library_files.h"
#include "common/scratch.h"
#include "common/wait_for.h"

namespace lunavex {
namespace {

using testing_support::LocalHttpServer;
using testing_support::MessageShownBy;
using testing_support::WaitFor;

// Web views are drawn on the real display.
struct OnTheDisplay {
  OnTheDisplay() {
    // Runs during static initialisation, before the application object exists; Qt chooses its
    // platform plugin when that object is made, so a later setting would come too late. Without a
    // display the variable is left alone.
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
  }
} const onTheDisplay;

// Walks every shared object loaded in the process; a path containing the web engine core library's
// name sets the flag, and returning 0 keeps the walk going to the end.
bool WebEngineInProcess() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "libQt6WebEngineCore")) *static_cast<bool*>(data) = true;
        return 0;
      },
      &found);
  return found;
}

// Polled through WaitFor, so null just means not yet; only visible top-level widgets with exactly
// this title count.
QWidget* WindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

// Red pixels the screen shows inside window.
int RedPixels(const QWidget* window) {
  const QRect r = window->geometry();
  // Grabs the screen region the window covers, so the count is what the display really shows, not
  // what the widget believes it drew.
  const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
  int red = 0;
  // Samples one pixel per 4 by 4 block, so the test's threshold of 1000 needs roughly 16000
  // strongly red pixels on screen.
  for (int y = 0; y < shot.height(); y += 4) {
    for (int x = 0; x < shot.width(); x += 4) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 40 && c.blue() < 40) ++red;
    }
  }
  return red;
}

TEST(WebWindowsTest, TheEngineComesWithTheFirstWebWindowAndShowsItsPage) {
  // Holds only while nothing in this process has asked for a web window yet.
  ASSERT_FALSE(WebEngineInProcess()) << "the web engine was loaded before any web window was asked for";
  LocalHttpServer server;
  ASSERT_TRUE(server.Listening());
  server.SetRoute("/page.htm", {200, "<html><body style='background:#ff0000'>&nbsp;</body></html>", "text/html"});

  const WebWindows* web = TheWebWindows(nullptr);
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(WebEngineInProcess());
  EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
  EXPECT_EQ(TheWebWindows(nullptr), web);  // loaded once

  web->OpenWebPage(QStringLiteral("本地页面"), server.BaseUrl() + QStringLiteral("/page.htm"), nullptr);
  QWidget* window = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (window = WindowTitled(QStringLiteral("本地页面"))) != nullptr; }));
  EXPECT_TRUE(WaitFor([&] { return RedPixels(window) > 1000; })) << "the page was never drawn";
  // Opening and drawing fetch the page exactly once.
  EXPECT_EQ(server.RequestCount("/page.htm"), 1);
  DestroyRemainingWindows();
}

class WebWindowsLibraryTest : public testing::TestWithParam<testing_support::OddLibraryFile> {};

TEST_P(WebWindowsLibraryTest, IsToldInABoxAndLoadsNothing) {
  const QString path = testing_support::NewScratchFolder() + QStringLiteral("/liblunavex_web.so");
  GetParam().make(path);
  SetWebWindowsLibraryPath(path);
  QWidget parent;
  const WebWindows* web = nullptr;
  // The call runs inside MessageShownBy, which records the box it shows.
  const testing_support::SeenBox box = MessageShownBy([&] { web = TheWebWindows(&parent); });
  EXPECT_EQ(web, nullptr);
  EXPECT_TRUE(box.shown);
  EXPECT_TRUE(box.text.startsWith(QStringLiteral("网页窗口无法打开"))) << box.text.toStdString();
  EXPECT_TRUE(box.text.contains(path)) << box.text.toStdString();
  // Plain text keeps a path with markup characters from being read as rich text.
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_FALSE(WebEngineInProcess());
  // Cleared afterwards; an empty value leaves some path other than the scratch file in place.
  SetWebWindowsLibraryPath(QString());
  EXPECT_NE(WebWindowsLibraryPath(), path);
}

INSTANTIATE_TEST_SUITE_P(Odd, WebWindowsLibraryTest, testing::ValuesIn(testing_support::OddLibraryFiles()),
                         testing_support::OddLibraryFileName);

}  // namespace
}  // namespace lunavex
