#pragma once
// The fonts of the program's forms.
#include <QFont>

namespace lunavex {

// Makes the program font (9 points, CJK faces first) the application font;
// nothing when it is already. Call before the first window is made: a window
// that exists takes a new application font only later, from the event loop,
// and lays out all its text twice.
void InstallProgramFont();

// The font of the fixed forms: the application font at 12 pixels.
QFont FormFont();

// Reads the desktop's font configuration (fontconfig's files), which the
// first text of the first window needs. Thread-safe: main() calls it on a
// thread of its own while the application connects to the display.
void ReadFontConfiguration();

}  // namespace lunavex
