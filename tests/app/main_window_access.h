#pragma once
// Tests and benchmarks reach MainWindow's private controls through this friend.
#include "app/main_window.h"

namespace lunavex {

struct MainWindowTestAccess {
  static MainWindowControls& Of(MainWindow& window) { return window; }
  static const MainWindowControls& Of(const MainWindow& window) { return window; }
};

// Found through the window's namespace: Controls(window).TitleBox.
inline MainWindowControls& Controls(MainWindow& window) { return MainWindowTestAccess::Of(window); }
inline const MainWindowControls& Controls(const MainWindow& window) { return MainWindowTestAccess::Of(window); }

}  // namespace lunavex
