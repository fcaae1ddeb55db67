#pragma once
// Colours as stored in the settings file: red + 256 × green + 65536 × blue.
#include <QColor>

namespace lunavex {

int ColourNumber(const QColor& colour);
// The colour of a number; bits above the blue byte are ignored.
QColor ColourFromNumber(int number);

}  // namespace lunavex
