/*
 * Drives RunCharacterLookup end to end for every tab. In the result text, each non-ASCII character
 * is followed by its answer in brackets, even characters with no GBK code. ASCII letters, digits,
 * punctuation and line breaks are dropped, but spaces are kept. Empty input is refused with a
 * prompt, and input over 200 bytes is refused with a length message; a line break counts as two
 * bytes and each CJK character as two.
 */
#include <gtest/gtest.h>

#include "reference/character_lookup.h"

namespace lunavex::reference {
namespace {

// Shorthand that builds QStrings from the UTF-8 literals in the tables.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The lambda at the end of the instantiation turns name into the test name, so each name must be
// unique and usable as an identifier.
struct QueryCase {
  const char* name;
  LookupTab tab;
  const char* input;
  const char* result;
};

class Query : public testing::TestWithParam<QueryCase> {};

TEST_P(Query, GivesTheResultText) {
  // Outcome is asserted first, since Result is only meaningful for a finished look-up.
  const LookupAnswer answer = RunCharacterLookup(GetParam().tab, U(GetParam().input));
  ASSERT_EQ(answer.Outcome, LookupAnswer::Status::Done);
  EXPECT_EQ(answer.Result, U(GetParam().result));
}

// Kangxi answers print the traditional form in place of the typed character, e.g. 龙 prints as
// 龍(16). When the conversion fails, the typed character stays and a note follows the 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Query,
    testing::Values(QueryCase{"ElementsWithSpace", LookupTab::FiveElement, "海 林", "海(水) 林(木)"},
                    QueryCase{"ElementsMixedInput", LookupTab::FiveElement, "ab中,国\n龙", "中(火)国(木)龙(火)"},
                    QueryCase{"Strokes", LookupTab::SimplifiedStrokes, "我爱小丽", "我(7)爱(10)小(3)丽(7)"},
                    QueryCase{"StrokesOutsideBlock", LookupTab::SimplifiedStrokes, "　，", "　(-1)，(-1)"},
                    QueryCase{"KangxiWithSpace", LookupTab::KangxiStrokes, "海 林", "海(11) 林(8)"},
                    QueryCase{"KangxiTraditional", LookupTab::KangxiStrokes, "龙", "龍(16)"},
                    QueryCase{"KangxiZhong", LookupTab::KangxiStrokes, "钟", "鍾(17)"},
                    QueryCase{"KangxiUnknown", LookupTab::KangxiStrokes, "亖", "亖(0)"},
                    QueryCase{"KangxiTraditionalFails", LookupTab::KangxiStrokes, "鲃 我", "鲃(0,繁体转换失败) 我(7)"},
                    QueryCase{"Pinyin", LookupTab::Pinyin, "我爱小丽", "我(wo)爱(ai)小(xiao)丽(li)"},
                    QueryCase{"PinyinNotHanzi", LookupTab::Pinyin, "，", "，()"},
                    QueryCase{"TwoSpacesKept", LookupTab::FiveElement, "海  林", "海(水)  林(木)"},
                    QueryCase{"LineBreaksDropped", LookupTab::SimplifiedStrokes, "一\n一", "一(1)一(1)"},
                    QueryCase{"OnlyAscii", LookupTab::FiveElement, "abc123", ""},
                    // A trail byte below 0x81 is looked up, not dropped.
                    QueryCase{"LowTrailLookedUp", LookupTab::FiveElement, "珺琤", "珺(木)琤(金)"},
                    QueryCase{"LowTrailStrokes", LookupTab::SimplifiedStrokes, "a珺", "珺(-1)"},
                    // A character without a GBK code is answered as unknown.
                    QueryCase{"NoGbkCodeElement", LookupTab::FiveElement, "😀海", "😀(未)海(水)"},
                    QueryCase{"NoGbkCodeKangxi", LookupTab::KangxiStrokes, "😀", "😀(0)"},
                    QueryCase{"NoGbkCodePinyin", LookupTab::Pinyin, "😀", "😀()"}),
    [](const testing::TestParamInfo<QueryCase>& info) { return std::string(info.param.name); });

// Empty input gives EmptyInput and a prompt message rather than a Done outcome with an empty
// result.
TEST(Query, EmptyInputAsksForACharacter) {
  const LookupAnswer answer = RunCharacterLookup(LookupTab::FiveElement, QString());
  EXPECT_EQ(answer.Outcome, LookupAnswer::Status::EmptyInput);
  EXPECT_EQ(answer.Message, U("请输入至少一个字"));
}

// 100 CJK characters make exactly 200 bytes, the largest input accepted, and each one is answered
// 一(1).
TEST(Query, AHundredCharactersAreAccepted) {
  const QString hundred = QString(100, QChar(0x4E00));
  const LookupAnswer answer = RunCharacterLookup(LookupTab::SimplifiedStrokes, hundred);
  ASSERT_EQ(answer.Outcome, LookupAnswer::Status::Done);
  EXPECT_EQ(answer.Result, U("一(1)").repeated(100));
}

// Each input reaches more than 200 bytes: 200 plus a space, 201 ASCII letters, or 198 plus two
// line breaks at two bytes each.
TEST(Query, TwoHundredAndOneBytesAreRefused) {
  for (const QString& input : {QString(100, QChar(0x4E00)) + QChar(' '), QString(201, QChar('a')),
                               QString(99, QChar(0x4E00)) + QStringLiteral("\n\n")}) {
    const LookupAnswer answer = RunCharacterLookup(LookupTab::FiveElement, input);
    EXPECT_EQ(answer.Outcome, LookupAnswer::Status::TooLong) << input.size();
    EXPECT_EQ(answer.Message, U("输入的文字不能超过100个"));
  }
}

// 99 characters and one line break make 198 + 2 = 200 bytes, so an input of exactly 200 bytes
// passes.
TEST(Query, LineBreakCountsTwoBytes) {
  const QString input = QString(99, QChar(0x4E00)) + QStringLiteral("\n");
  EXPECT_EQ(RunCharacterLookup(LookupTab::FiveElement, input).Outcome, LookupAnswer::Status::Done);
}

}  // namespace
}  // namespace lunavex::reference
