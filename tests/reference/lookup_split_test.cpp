/*
 * Checks how SplitLookupInput turns GBK bytes into units. Each double-byte character becomes one
 * unit with its code, and each ASCII space becomes a space unit. Other single bytes such as
 * letters, digits, punctuation, tabs and line breaks are dropped. Units prints a split compactly,
 * so each case states its whole expected result in one string.
 */
#include <gtest/gtest.h>

#include "gbk_char.h"
#include "reference/lookup_split.h"

namespace lunavex::reference {
namespace {

// The units as text: a space as "_", a character as its four hex digits.
std::string Units(const QByteArray& bytes) {
  std::string out;
  for (const LookupUnit& unit : SplitLookupInput(bytes)) {
    if (!out.empty()) out += ' ';
    if (unit.IsSpace) {
      out += '_';
    } else {
      char hex[5];
      // The code prints as four upper-case hex digits with the lead byte first, so bytes D6 D0
      // read as D6D0.
      std::snprintf(hex, sizeof hex, "%04X", unsigned(unit.Character.Code()));
      out += hex;
    }
  }
  return out;
}

struct SplitCase {
  const char* name;
  QByteArray input;
  const char* units;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, IntoCharactersAndSpaces) { EXPECT_EQ(Units(GetParam().input), GetParam().units); }

// A lead byte takes the next byte as its trail even below 0x81 (936F, AC42), and FFFF is kept.
// Lead 81 followed by a space gives only the space unit. A lead byte left alone at the end gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Split,
    testing::Values(SplitCase{"HanziAndSpaces", QByteArray("\xBA\xA3  \xC1\xD6"), "BAA3 _ _ C1D6"},
                    SplitCase{"AsciiDropped", QByteArray("ab\xD6\xD0,\xB9\xFA\r\n\xC1\xFA"), "D6D0 B9FA C1FA"},
                    SplitCase{"OnlyAscii", QByteArray("abc123.!"), ""},
                    SplitCase{"TabsAndBreaksDropped", QByteArray("\t\xD6\xD0\n"), "D6D0"},
                    SplitCase{"FullWidthSpaceIsACharacter", QByteArray("\xA1\xA1 \xA3\xAC"), "A1A1 _ A3AC"},
                    // Trail bytes below 0x81 (珺 AC42, 亖 8181 has 0x81) make whole characters.
                    SplitCase{"LowTrailKept", QByteArray("\xAC\x42\x81\x81"), "AC42 8181"},
                    SplitCase{"LowTrailBeforeAscii",
                              QByteArray("\x93\x6F"
                                         "a\xAC\x62"),
                              "936F AC62"},
                    SplitCase{"TrailThatLooksLikeSpaceIsNotOne", QByteArray("\x81\x20"), "_"},
                    SplitCase{"NoGbkCodeKept", QByteArray("\xFF\xFF\xD6\xD0"), "FFFF D6D0"},
                    SplitCase{"LoneLeadAtEnd", QByteArray("\xD6\xD0\xD6"), "D6D0"},
                    SplitCase{"Empty", QByteArray(), ""}),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Position is the byte offset of a unit in the input. "a" is dropped, so the first character
// starts at byte 1, the space is at 3 and the second character is at 4.
TEST(Split, PositionsAreBytePositions) {
  const std::vector<LookupUnit> units = SplitLookupInput(QByteArray("a\xD6\xD0 \xB9\xFA"));
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0].Position, 1);
  EXPECT_EQ(units[1].Position, 3);
  EXPECT_EQ(units[2].Position, 4);
}

}  // namespace
}  // namespace lunavex::reference
