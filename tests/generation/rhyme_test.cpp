/*
 * Checks that GetRhymeClass maps the first character of a string to one of the classes 0 to 18.
 * The parameterised suites cover plain finals, the two classes of the final i, zero-initial
 * syllables, syllables spelled with y or w, ye, and inputs that have no class. The two plain tests
 * then check that only the first character counts, and sweep every character of
 * pinyin::AllReadings1. All suites share the RhymeClass fixture, and each instance is named after
 * its text through NameByField.
 */
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "generation/rhyme.h"
#include "platform/pinyin.h"
#include "platform/pinyin_table.h"

namespace lunavex {
namespace {

// One character and the class expected for it; text is UTF-8 and is converted with
// QString::fromUtf8 in the test body.
struct RhymeCase {
  const char* text;
  int rhymeClass;
};

class RhymeClass : public testing::TestWithParam<RhymeCase> {};

// The whole text goes to GetRhymeClass, and the text is printed on failure so that a failing
// instance names its character.
TEST_P(RhymeClass, OfFirstCharacter) {
  EXPECT_EQ(GetRhymeClass(QString::fromUtf8(GetParam().text)), GetParam().rhymeClass) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Finals, RhymeClass,
                         testing::Values(RhymeCase{"家", 1}, RhymeCase{"花", 1}, RhymeCase{"国", 2}, RhymeCase{"和", 3},
                                         RhymeCase{"学", 4}, RhymeCase{"月", 4}, RhymeCase{"水", 8}, RhymeCase{"为", 8},
                                         RhymeCase{"来", 9}, RhymeCase{"怀", 9}, RhymeCase{"绿", 10},
                                         RhymeCase{"女", 10}, RhymeCase{"鱼", 10}, RhymeCase{"五", 10},
                                         RhymeCase{"去", 10}, RhymeCase{"流", 12}, RhymeCase{"楼", 12},
                                         RhymeCase{"小", 13}, RhymeCase{"年", 14}, RhymeCase{"元", 14},
                                         RhymeCase{"春", 15}, RhymeCase{"心", 15}, RhymeCase{"云", 15},
                                         RhymeCase{"长", 16}, RhymeCase{"光", 16}, RhymeCase{"情", 17},
                                         RhymeCase{"红", 18}, RhymeCase{"穷", 18}),
                         testing_support::NameByField<&RhymeCase::text>());

// The final i splits in two: after the initials of 是, 日, 子, 知 and 词 it is class 5, while plain i
// (一, 丽, 里, 衣, 米, 西) is class 7.
INSTANTIATE_TEST_SUITE_P(FinalI, RhymeClass,
                         testing::Values(RhymeCase{"是", 5}, RhymeCase{"日", 5}, RhymeCase{"子", 5}, RhymeCase{"知", 5},
                                         RhymeCase{"词", 5}, RhymeCase{"一", 7}, RhymeCase{"丽", 7}, RhymeCase{"里", 7},
                                         RhymeCase{"衣", 7}, RhymeCase{"米", 7}, RhymeCase{"西", 7}),
                         testing_support::NameByField<&RhymeCase::text>());

// Syllables with no initial consonant still reach their final's class, for example 安 gives 14 like
// 年, and 儿 alone gives class 6.
INSTANTIATE_TEST_SUITE_P(ZeroInitial, RhymeClass,
                         testing::Values(RhymeCase{"爱", 9}, RhymeCase{"安", 14}, RhymeCase{"儿", 6},
                                         RhymeCase{"恩", 15}, RhymeCase{"欧", 12}, RhymeCase{"傲", 13},
                                         RhymeCase{"鹅", 3}),
                         testing_support::NameByField<&RhymeCase::text>());

// Syllables spelled with y or w.
INSTANTIATE_TEST_SUITE_P(YAndW, RhymeClass,
                         testing::Values(RhymeCase{"雅", 1}, RhymeCase{"哟", 2}, RhymeCase{"要", 13},
                                         RhymeCase{"言", 14}, RhymeCase{"阳", 16}, RhymeCase{"音", 15},
                                         RhymeCase{"英", 17}, RhymeCase{"用", 18}, RhymeCase{"有", 12},
                                         RhymeCase{"约", 4}, RhymeCase{"远", 14}, RhymeCase{"运", 15},
                                         RhymeCase{"雨", 10}, RhymeCase{"娃", 1}, RhymeCase{"我", 2},
                                         RhymeCase{"外", 9}, RhymeCase{"微", 8}, RhymeCase{"万", 14},
                                         RhymeCase{"文", 15}, RhymeCase{"问", 15}, RhymeCase{"王", 16},
                                         RhymeCase{"翁", 17}, RhymeCase{"无", 10}),
                         testing_support::NameByField<&RhymeCase::text>());

// y + e is ie: these rhyme with 月 and 谢.
INSTANTIATE_TEST_SUITE_P(YeIsIe, RhymeClass,
                         testing::Values(RhymeCase{"夜", 4}, RhymeCase{"叶", 4}, RhymeCase{"业", 4},
                                         RhymeCase{"野", 4}),
                         testing_support::NameByField<&RhymeCase::text>());

// Blank, Latin letter, full-width comma, empty string and 嗯 all give 0, so an empty input must be
// handled without reading a character.
INSTANTIATE_TEST_SUITE_P(NoClass, RhymeClass,
                         testing::Values(RhymeCase{" ", 0}, RhymeCase{"a", 0}, RhymeCase{"，", 0}, RhymeCase{"", 0},
                                         RhymeCase{"嗯", 0}),
                         testing_support::NameByField<&RhymeCase::text>());

TEST(GetRhymeClass, OnlyFirstCharacterCounts) {
  EXPECT_EQ(GetRhymeClass(QStringLiteral("家红情")), 1);
  EXPECT_EQ(GetRhymeClass(QStringLiteral("红家")), 18);
  // A leading blank is not skipped: its class 0 is the answer even though 家 follows.
  EXPECT_EQ(GetRhymeClass(QStringLiteral(" 家")), 0);
}

// Iterates the map of characters to first readings; the expected size of 6763 fixes the table this
// sweep covers.
TEST(GetRhymeClass, EveryHanziHasAClassOfTheTableAndNeverEleven) {
  const auto& readings = pinyin::AllReadings1();
  ASSERT_EQ(readings.size(), 6763);
  int withClass = 0;
  for (auto it = readings.begin(); it != readings.end(); ++it) {
    const QString character(it.key());
    const int rhymeClass = GetRhymeClass(character);
    ASSERT_GE(rhymeClass, 0);
    ASSERT_LE(rhymeClass, 18);
    // No character may land in class 11, and the reading is printed so a failure names the
    // syllable.
    ASSERT_NE(rhymeClass, 11) << it.value().toStdString();
    // Readings spelled ye must take class 4, the same rule as the YeIsIe suite, here over the
    // whole table.
    if (it.value() == u"ye") {
      EXPECT_EQ(rhymeClass, 4) << character.toStdString();
    }
    // Counts the characters with a non-zero class; only a handful of readings may fall outside
    // every class.
    withClass += rhymeClass != 0;
  }
  // Only syllables like n, ng, m fall in no class.
  EXPECT_GT(withClass, 6750);
}

}  // namespace
}  // namespace lunavex
