#pragma once
// The fonts of the program's forms.
#include <QFont>

namespace lunavex {

// Makes the program font (9 points, CJK faces first) the application font.
void InstallProgramFont();

// The font of the fixed forms: the application font at 12 pixels.
QFont FormFont();

}  // namespace lunavex
