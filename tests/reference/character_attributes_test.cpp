/*
 * Checks the character attribute look-ups against the built-in tables: five-element group,
 * simplified stroke count, Kangxi stroke count and single-character traditional form. Each
 * parameterised suite passes its character literal to G before the look-up and compares the answer
 * with the row's expected value. Where NameByField is given, the test case takes its name from the
 * character field. Unknown characters answer 未 for the element, -1 for simplified strokes and 0
 * for Kangxi strokes.
 */
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "gbk_char.h"
#include "reference/character_attributes.h"

namespace lunavex::reference {
namespace {

// One row holds a UTF-8 character and the element text expected for it; 未 marks a character that
// the table does not place.
struct ElementCase {
  const char* character;
  const char* element;
};

class FiveElement : public testing::TestWithParam<ElementCase> {};

// The character is streamed on failure, so the failing row shows even in suites instantiated
// without names.
TEST_P(FiveElement, OfBuiltinTable) {
  EXPECT_EQ(GetFiveElement(G(GetParam().character)), QString::fromUtf8(GetParam().element)) << GetParam().character;
}

// The rows cover the five elements answering for themselves, everyday characters, rare ones such
// as 爨 and 骉, and 亖, which gets 未.
INSTANTIATE_TEST_SUITE_P(TellingRows, FiveElement,
                         testing::Values(ElementCase{"金", "金"}, ElementCase{"木", "木"}, ElementCase{"水", "水"},
                                         ElementCase{"火", "火"}, ElementCase{"土", "土"}, ElementCase{"林", "木"},
                                         ElementCase{"海", "水"}, ElementCase{"中", "火"}, ElementCase{"乙", "土"},
                                         ElementCase{"一", "土"}, ElementCase{"小", "金"}, ElementCase{"未", "木"},
                                         ElementCase{"国", "木"}, ElementCase{"龙", "火"}, ElementCase{"亖", "未"},
                                         ElementCase{"匕", "金"}, ElementCase{"乜", "水"}, ElementCase{"了", "火"},
                                         ElementCase{"又", "土"}, ElementCase{"爨", "金"}, ElementCase{"骉", "水"},
                                         ElementCase{"馕", "火"}, ElementCase{"我", "土"}, ElementCase{"爱", "土"},
                                         ElementCase{"丽", "火"}),
                         testing_support::NameByField<&ElementCase::character>());

// The case twins 琤 (trail 0x62) and 珺 (trail 0x42) each answer for
// themselves, and table markup never answers as data.
INSTANTIATE_TEST_SUITE_P(Mended, FiveElement,
                         testing::Values(ElementCase{"琤", "金"}, ElementCase{"珺", "木"}, ElementCase{"：", "未"},
                                         ElementCase{"”", "未"}, ElementCase{"“", "未"}, ElementCase{"　", "未"},
                                         ElementCase{"√", "未"}, ElementCase{"，", "未"}),
                         testing_support::NameByField<&ElementCase::character>());

// Characters of Kangxi count 2 stand in group 2 after its fixed runs; those
// whose traditional form counts 30 or more stand in the group of their
// written form.
INSTANTIATE_TEST_SUITE_P(PlacedByCount, FiveElement,
                         testing::Values(ElementCase{"七", "金"}, ElementCase{"八", "水"}, ElementCase{"九", "金"},
                                         ElementCase{"十", "金"}, ElementCase{"乃", "火"}, ElementCase{"吁", "金"},
                                         ElementCase{"滟", "水"}, ElementCase{"鸾", "火"}, ElementCase{"鹂", "火"}));

// In the simplified suites -1 marks a character outside the covered block; in the Kangxi suites 0
// marks a character that the tables do not know.
struct CountCase {
  const char* character;
  int count;
};

class SimplifiedStrokes : public testing::TestWithParam<CountCase> {};

TEST_P(SimplifiedStrokes, OfBuiltinTable) {
  EXPECT_EQ(GetSimplifiedStrokeCount(G(GetParam().character)), GetParam().count) << GetParam().character;
}

// Full-width comma, ideographic space, 亖, the traditional 龍 and 珺 all give -1, while 齄 still has a
// count of 23.
INSTANTIATE_TEST_SUITE_P(TellingRows, SimplifiedStrokes,
                         testing::Values(CountCase{"啊", 10}, CountCase{"阿", 7}, CountCase{"一", 1},
                                         CountCase{"齄", 23}, CountCase{"我", 7}, CountCase{"爱", 10},
                                         CountCase{"小", 3}, CountCase{"丽", 7}, CountCase{"，", -1},
                                         CountCase{"　", -1}, CountCase{"亖", -1}, CountCase{"龍", -1},
                                         CountCase{"珺", -1}),
                         testing_support::NameByField<&CountCase::character>());

// Lead byte D7 with trails FA to FE names cells that hold no count, so they read 0, whereas D7F9
// just before them holds a real count.
TEST(SimplifiedStrokes, EmptyCellsHoldZero) {
  // Because trail is a uint8_t, the bound stops at FE: with FF as the bound, the increment would
  // wrap to 0 and the loop would never end.
  for (std::uint8_t trail = 0xFA; trail <= 0xFE; ++trail) {
    EXPECT_EQ(GetSimplifiedStrokeCount(GbkChar{0xD7, trail}), 0) << int(trail);
  }
  EXPECT_GT(GetSimplifiedStrokeCount(GbkChar{0xD7, 0xF9}), 0);
}

// The block spans B0A1 to F7FE. One step before or after it, or a trail below A1 or above FE,
// gives -1.
TEST(SimplifiedStrokes, EdgesOfTheBlock) {
  EXPECT_EQ(GetSimplifiedStrokeCount(GbkChar{0xAF, 0xFE}), -1);
  EXPECT_EQ(GetSimplifiedStrokeCount(GbkChar{0xF8, 0xA1}), -1);
  EXPECT_EQ(GetSimplifiedStrokeCount(GbkChar{0xB0, 0xA0}), -1);
  EXPECT_EQ(GetSimplifiedStrokeCount(GbkChar{0xF7, 0xFF}), -1);
}

class KangxiStrokes : public testing::TestWithParam<CountCase> {};

TEST_P(KangxiStrokes, OfBuiltinTables) {
  EXPECT_EQ(GetKangxiStrokeCount(G(GetParam().character)), GetParam().count) << GetParam().character;
}

// 国 and 龙 are counted by their traditional forms, while 亖 and the traditional forms 國 and 龍 are
// not keys and give 0.
INSTANTIATE_TEST_SUITE_P(TellingRows, KangxiStrokes,
                         testing::Values(CountCase{"健", 11}, CountCase{"柏", 9}, CountCase{"金", 8},
                                         CountCase{"鑫", 24}, CountCase{"罐", 24}, CountCase{"轩", 10},
                                         CountCase{"国", 11}, CountCase{"龙", 16}, CountCase{"泽", 17},
                                         CountCase{"荣", 14}, CountCase{"啊", 16}, CountCase{"哎", 8},
                                         CountCase{"祁", 8}, CountCase{"炜", 13}, CountCase{"海", 11},
                                         CountCase{"林", 8}, CountCase{"珺", 12},
                                         CountCase{"琤", 12},  // known to the group table only
                                         CountCase{"亖", 0}, CountCase{"國", 0}, CountCase{"龍", 0}),
                         testing_support::NameByField<&CountCase::character>());

// The radical under which the Kangxi dictionary files the traditional form,
// in full form, plus the residual strokes there.
INSTANTIATE_TEST_SUITE_P(DictionaryRadical, KangxiStrokes,
                         testing::Values(CountCase{"成", 7}, CountCase{"城", 10}, CountCase{"研", 11},
                                         CountCase{"万", 15}, CountCase{"彪", 11}, CountCase{"巡", 7},
                                         CountCase{"蒸", 16}, CountCase{"饼", 17}, CountCase{"劝", 19},
                                         CountCase{"七", 2}, CountCase{"十", 2}, CountCase{"吁", 32},
                                         CountCase{"鸾", 30}, CountCase{"馕", 30}));

// Markup characters of the tables give 0 instead of the count of the group they stand under.
INSTANTIATE_TEST_SUITE_P(Mended, KangxiStrokes,
                         testing::Values(CountCase{"：", 0}, CountCase{"　", 0}, CountCase{"√", 0}, CountCase{"”", 0}),
                         testing_support::NameByField<&CountCase::character>());

struct TraditionalCase {
  const char* character;
  const char* traditional;
};

class TraditionalForm : public testing::TestWithParam<TraditionalCase> {};

// The ASSERT comes before the dereference, because an empty optional means there is no traditional
// form with a GBK code.
TEST_P(TraditionalForm, OfOneCharacter) {
  const std::optional<GbkChar> form = GetTraditionalForm(G(GetParam().character));
  ASSERT_TRUE(form.has_value()) << GetParam().character;
  EXPECT_EQ(*form, G(GetParam().traditional)) << GetParam().character;
}

// Characters without a distinct traditional form, and punctuation, map to themselves.
INSTANTIATE_TEST_SUITE_P(TellingRows, TraditionalForm,
                         testing::Values(TraditionalCase{"钟", "鍾"}, TraditionalCase{"龙", "龍"},
                                         TraditionalCase{"我", "我"}, TraditionalCase{"国", "國"},
                                         TraditionalCase{"海", "海"}, TraditionalCase{"爱", "愛"},
                                         TraditionalCase{"丽", "麗"}, TraditionalCase{"，", "，"}),
                         testing_support::NameByField<&TraditionalCase::character>());

// OpenCC answers 鲃 with 䰾, which has no GBK code: the look-up fails
// instead of answering with something else.
TEST(TraditionalForm, FormWithoutGbkCodeFails) { EXPECT_FALSE(GetTraditionalForm(G("鲃")).has_value()); }

}  // namespace
}  // namespace lunavex::reference
