/*
 * Tests the poem text rules. SplitCardLines cuts on CRLF, CleanCardText keeps only the characters
 * a card may show, CardHiddenPositions gives each line's hidden position from a mode name, and
 * BuildCardModeList builds the mode list for a poem and chooses the selected item.
 */
#include <gtest/gtest.h>

#include "cards/card_text.h"
#include "common/case_names.h"

namespace lunavex {
namespace {

TEST(SplitCardLines, EmptyPiecesTrailingBreakAndEmptyText) {
  // Empty text gives no lines, a trailing CRLF adds none, and a lone CRLF gives one empty line.
  EXPECT_TRUE(SplitCardLines(QString()).isEmpty());
  EXPECT_EQ(SplitCardLines(QStringLiteral("甲\r\n\r\n乙\r\n")),
            (QStringList{QStringLiteral("甲"), QString(), QStringLiteral("乙")}));
  EXPECT_EQ(SplitCardLines(QStringLiteral("甲\r\n乙")), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
  EXPECT_EQ(SplitCardLines(QStringLiteral("\r\n")), QStringList{QString()});
}

TEST(CleanCardText, DropsDigitsLettersAndSignsButKeepsFullWidthPunctuation) {
  EXPECT_EQ(CleanCardText(QStringLiteral("春a风B1，秋-月。")), QStringLiteral("春风，秋月。"));
}

// Control characters go; CRLF, which separates the lines, stays.
TEST(CleanCardText, DropsControlCharactersButKeepsLineBreaks) {
  const struct {
    QString text;
    QString cleaned;
  } cases[] = {
      {QStringLiteral("春") + QChar(0) + QStringLiteral("风\r\n秋\t月\r\n"), QStringLiteral("春风\r\n秋月\r\n")},
      {QStringLiteral("春\u0085风\r\n\r\n\x7f月"), QStringLiteral("春风\r\n\r\n月")},
      // A CR or LF on its own separates no lines.
      {QStringLiteral("春\r风\n秋\r\r\n月"), QStringLiteral("春风秋\r\n月")},
      {QStringLiteral("\r\n"), QStringLiteral("\r\n")},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanCardText(c.text), c.cleaned) << c.text.toStdString();
}

struct HiddenCase {
  const char16_t* mode;
  QList<int> lengths;
  QList<int> expected;
};

class CardHidden : public testing::TestWithParam<HiddenCase> {};

TEST_P(CardHidden, PositionsFollowTheModeBoundedByEachLine) {
  const HiddenCase& c = GetParam();
  QList<QStringList> lines;
  // Only line lengths matter here, so each line is n copies of one character.
  for (const int n : c.lengths) lines << QStringList(n, QStringLiteral("字"));
  EXPECT_EQ(CardHiddenPositions(lines, QString::fromUtf16(c.mode)), c.expected);
}

// With [折回] the walk turns back at the line's end and at 1. With [顺序] it starts again at 1, as the
// 7, 1 on a five-character second line shows. 每句第 gives the same place in each line, held to its
// length, and an unknown mode gives 1.
INSTANTIATE_TEST_SUITE_P(
    Modes, CardHidden,
    testing::Values(HiddenCase{u"从第1字递增[折回]", QList<int>(10, 5), {1, 2, 3, 4, 5, 4, 3, 2, 1, 2}},
                    HiddenCase{u"从第5字递减[折回]", QList<int>(6, 5), {5, 4, 3, 2, 1, 2}},
                    HiddenCase{u"从第6字递增[顺序]", QList<int>(4, 7), {6, 7, 1, 2}},
                    HiddenCase{u"从第7字递减[顺序]", {7, 5}, {7, 1}}, HiddenCase{u"每句第7字", {5, 5, 5}, {5, 5, 5}},
                    // Rising without a wrap rule runs past the line: no hidden character there.
                    HiddenCase{u"从第4字递增", {5, 5, 5}, {4, 5, 6}}, HiddenCase{u"不认识的方式", {5, 5}, {1, 1}},
                    // An empty first line gives position 0 and the walk goes on from there.
                    HiddenCase{u"从第3字递增[顺序]", {0, 5}, {0, 1}}),
    testing_support::NameByField<&HiddenCase::mode>());

TEST(BuildCardModeList, DesignPoemGivesSevenCharacterListAndStoredMode) {
  const QString poem = QStringLiteral("春风秋月携歌酒\r\n意气平生事侠游");
  const CardModeList stored = BuildCardModeList(poem, QString(), QStringLiteral("从第2字递减[折回]"));
  // A first line of seven characters gives a list of 35 modes, and the stored mode is selected
  // when no mode is handed in; with neither, item 0 is selected.
  EXPECT_EQ(stored.Items.size(), 35);
  EXPECT_EQ(stored.Items[stored.Selected], QStringLiteral("从第2字递减[折回]"));
  const CardModeList none = BuildCardModeList(poem, QString(), QString());
  EXPECT_EQ(none.Selected, 0);
}

TEST(BuildCardModeList, HandedModeIsSelectedOrAddedOnce) {
  const QString five = QStringLiteral("春风秋月携\r\n意气平生事");
  // A handed mode wins over the stored one; when it is not in the 25-item list, it is appended
  // once and selected.
  const CardModeList listed = BuildCardModeList(five, QStringLiteral("每句第1字"), QStringLiteral("每句第3字"));
  EXPECT_EQ(listed.Items.size(), 25);
  EXPECT_EQ(listed.Selected, 0);
  const CardModeList added = BuildCardModeList(five, QStringLiteral("从第6字递增[顺序]"), QString());
  ASSERT_EQ(added.Items.size(), 26);
  EXPECT_EQ(added.Items.last(), QStringLiteral("从第6字递增[顺序]"));
  EXPECT_EQ(added.Selected, 25);
}

TEST(BuildCardModeList, FirstLineLengthInBytesChoosesTheList) {
  struct Case {
    QString poem;
    int items;
  };
  // The first line's length in bytes, counting each of these characters as two, picks the list: 11
  // bytes give 25 items, 12 give 35, and an empty poem gives 25.
  const Case cases[] = {
      {QString(), 25},
      {QStringLiteral("春风秋月携a\r\n"), 25},  // 11 bytes
      {QStringLiteral("春风秋月携ab"), 35},     // 12 bytes
      {QStringLiteral("春风秋月"), 35},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildCardModeList(c.poem, QString(), QString()).Items.size(), c.items) << c.poem.toStdString();
  }
}

}  // namespace
}  // namespace lunavex
