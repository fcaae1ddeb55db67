#pragma once
// A started main window on the test's X screen, with or without a window
// manager, and the ways the tests open other windows from it.
#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <memory>

#include "app/main_window.h"
#include "main_window_access.h"
#include "x_session.h"

namespace testing_support {

// Opens a window from the main window and returns it (nullptr: it did not open).
using WindowOpening = std::function<QWidget*(lunavex::MainWindow&)>;

struct NamedOpening {
  const char* name;
  WindowOpening open;
};

// The web windows: dictionary, surname origin, an article page, the share
// page and the history of the day.
const std::vector<NamedOpening>& WebWindowOpenings();

// The windows owned by the main window: archive, card, look-up, custom
// combination, dictionary and an article page.
const std::vector<NamedOpening>& OwnedWindowOpenings();

class ScreenTest : public testing::Test {
 protected:
  // Starts openbox first when withWindowManager; then the main window,
  // shown, its web pages pointed at a port where nothing listens.
  void StartMainWindow(bool withWindowManager);
  void TearDown() override;

  // Closes window and waits until it has been destroyed.
  static bool CloseAndWaitGone(QPointer<QWidget> window);

  // Opens a web window, waits until its page is up over the main window,
  // and closes it again.
  void OpenAndCloseWebWindow(const WindowOpening& open);

  std::unique_ptr<WindowManager> manager_;
  std::unique_ptr<lunavex::MainWindow> window_;
};

}  // namespace testing_support
