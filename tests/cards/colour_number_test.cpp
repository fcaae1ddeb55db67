/*
 * Tests the colour number: red counts once, green times 256 and blue times 65536, converting back
 * loses nothing, and -1 turns into white.
 */
#include <gtest/gtest.h>

#include "cards/colour_number.h"

namespace lunavex {
namespace {

TEST(ColourNumber, RedGreenBlueWeights) {
  EXPECT_EQ(ColourNumber(QColor(255, 255, 0)), 65535);
  EXPECT_EQ(ColourNumber(QColor(255, 255, 255)), 16777215);
  EXPECT_EQ(ColourNumber(QColor(1, 2, 3)), 1 + 2 * 256 + 3 * 65536);
  for (const int number : {0, 65535, 16777215, 1 + 2 * 256 + 3 * 65536}) {
    EXPECT_EQ(ColourNumber(ColourFromNumber(number)), number);
  }
  EXPECT_EQ(ColourFromNumber(-1), QColor(255, 255, 255));
}

}  // namespace
}  // namespace lunavex
