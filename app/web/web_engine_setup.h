#pragma once
// What the web views need before the application object exists.

namespace lunavex {

// Call before the QApplication is made. As root the render processes cannot
// use Chromium's sandbox; the web views share their GL contexts with the
// windows that show them.
void PrepareWebEngine();

}  // namespace lunavex
