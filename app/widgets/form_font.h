#pragma once
// The fonts of the program's forms.
#include <QFont>

#include <thread>

namespace lunavex {

// Makes the program font (9 points, CJK faces first) the application font;
// nothing when it is already. Call before the first window is made: a window
// that exists takes a new application font only later, from the event loop,
// and lays out all its text twice.
void InstallProgramFont();

// The font of the fixed forms: the application font at 12 pixels.
QFont FormFont();

// Reads the desktop's font configuration on a thread of its own (joined
// when the returned thread object goes): the configuration files are parsed
// while the application connects to the display, and the first window's text
// finds them read. Nothing waits for it; fontconfig may be used meanwhile.
std::jthread ReadFontConfigurationAhead();

}  // namespace lunavex
