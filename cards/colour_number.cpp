/*
 * Packs a colour's red, green and blue into one int, red in the lowest byte, and unpacks it byte
 * by byte; alpha is not kept.
 */
#include "cards/colour_number.h"

namespace lunavex {

// Example: red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
int ColourNumber(const QColor& colour) { return colour.red() + 256 * colour.green() + 65536 * colour.blue(); }

QColor ColourFromNumber(int number) {
  const auto bits = static_cast<unsigned>(number);
  return QColor(static_cast<int>(bits & 0xff), static_cast<int>((bits >> 8) & 0xff),
                static_cast<int>((bits >> 16) & 0xff));
}

}  // namespace lunavex
