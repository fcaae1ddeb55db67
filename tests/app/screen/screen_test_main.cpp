// Test entry for windows on a real X screen: a scratch home, an Xvfb of the
// test's own, the web engine set up as the program does, then a QApplication
// on that screen. Listing the tests needs no screen.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

#include "app/web/web_engine_setup.h"
#include "app/widgets/window_opener.h"
#include "scratch.h"
#include "x_session.h"

int main(int argc, char** argv) {
  const testing_support::ScratchHome home;
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  testing_support::XServer server;
  if (!server.Start()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  lunavex::PrepareWebEngine();
  int code = 1;
  {
    QApplication app(argc, argv);
    code = RUN_ALL_TESTS();
    lunavex::DestroyRemainingWindows();
  }
  return code;
}
