#pragma once
// What the web views need before the web engine starts.

namespace lunavex {

// As root the render processes cannot use Chromium's sandbox. The web views
// share their GL contexts with the windows that show them: called before
// the QApplication is made, this asks Qt for the shared context; called
// after (the program loads this library on demand), it makes that context
// when there is none yet. Call before the first web view exists.
void PrepareWebEngine();

}  // namespace lunavex
