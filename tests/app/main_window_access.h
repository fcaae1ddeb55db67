#pragma once
// Tests and benchmarks reach MainWindow's private controls through this friend.
// Form(window) gives the form's controls; a file that uses them includes
// "ui_main_window.h" itself, so that the others do not depend on the form.
#include "app/main_window.h"

namespace lunavex {

struct MainWindowTestAccess {
  static MainWindowControls& Of(MainWindow& window) { return window; }
  static const MainWindowControls& Of(const MainWindow& window) { return window; }
  static Ui::MainWindowForm& FormOf(const MainWindow& window) { return *window.ui_; }
};

// Found through the window's namespace: Controls(window).EndTimer.
inline MainWindowControls& Controls(MainWindow& window) { return MainWindowTestAccess::Of(window); }
inline const MainWindowControls& Controls(const MainWindow& window) { return MainWindowTestAccess::Of(window); }

// The form's controls: Form(window).TitleBox.
inline Ui::MainWindowForm& Form(const MainWindow& window) { return MainWindowTestAccess::FormOf(window); }

}  // namespace lunavex
