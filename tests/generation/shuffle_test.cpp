/*
 * Checks line splitting on CRLF, whole-text shuffling, list shuffling by drawn index, and the
 * random source behind them. SplitCrlfLines ends lines only at CRLF, and a final CRLF closes the
 * last line rather than opening an empty one. ShuffleLines returns the same lines in another
 * order, each followed by CRLF. ShuffleLineList is checked draw for draw against a replay with an
 * identically seeded RandomSource, whose RandomInteger(n) gives values from 1 to n.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/case_names.h"
#include "generation/shuffle.h"

namespace lunavex {
namespace {

// A text and the lines SplitCrlfLines must return for it, both as UTF-8.
struct SplitCase {
  const char* text;
  std::vector<const char*> lines;
};

class Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Split, FollowsCrlfRule) {
  const SplitCase& c = GetParam();
  QStringList expected;
  for (const char* line : c.lines) expected << QString::fromUtf8(line);
  EXPECT_EQ(SplitCrlfLines(QString::fromUtf8(c.text)), expected);
}

// Worked cases: "\r\n" gives one empty line and "\r\n\r\n" two, while "甲\r\n\r\n乙\r\n" gives three
// lines with an empty one in the middle.
INSTANTIATE_TEST_SUITE_P(Texts, Split,
                         testing::Values(SplitCase{"", {}}, SplitCase{"春眠不觉晓", {"春眠不觉晓"}},
                                         SplitCase{"春眠不觉晓\r\n", {"春眠不觉晓"}},
                                         SplitCase{"甲\r\n\r\n乙\r\n", {"甲", "", "乙"}}, SplitCase{"\r\n", {""}},
                                         SplitCase{"\r\n\r\n", {"", ""}}, SplitCase{"甲\r\n乙", {"甲", "乙"}},
                                         // A lone LF or CR does not end a line.
                                         SplitCase{"甲\n乙\r丙\r\n", {"甲\n乙\r丙"}}),
                         testing_support::NameByField<&SplitCase::text>());

// Distinct lines, so that sorting the result and the input proves a permutation.
QStringList NumberedLines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("第%1行").arg(i);
  return lines;
}

// Every line, the last included, ends in CRLF, which is the form ShuffleLines returns.
QString JoinWithCrlf(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + "\r\n";
  return text;
}

TEST(ShuffleLines, EmptyAndSingleLine) {
  EXPECT_EQ(ShuffleLines(QString()), QString());
  EXPECT_EQ(ShuffleLines(QStringLiteral("春眠不觉晓\r\n")), QStringLiteral("春眠不觉晓\r\n"));
  // A text without a final CRLF gains one, so even a single line comes back changed.
  EXPECT_EQ(ShuffleLines(QStringLiteral("春眠不觉晓")), QStringLiteral("春眠不觉晓\r\n"));
}

TEST(ShuffleLines, TwoLinesWithoutFinalCrlfComeBackInEitherOrder) {
  const QString a = QStringLiteral("甲\r\n乙\r\n");
  const QString b = QStringLiteral("乙\r\n甲\r\n");
  bool sawA = false;
  bool sawB = false;
  // Up to 200 shuffles of the two-line text; the loop ends as soon as both orders have been seen,
  // and each result must be one of the two.
  for (int i = 0; i < 200 && !(sawA && sawB); ++i) {
    const QString result = ShuffleLines(QStringLiteral("甲\r\n乙"));
    ASSERT_TRUE(result == a || result == b) << result.toStdString();
    sawA |= result == a;
    sawB |= result == b;
  }
  EXPECT_TRUE(sawA && sawB);
}

// Two empty lines and a repeated line are added; sorting both lists compares them as multisets, so
// a lost or merged duplicate fails.
TEST(ShuffleLines, IsPermutationKeepingEmptyAndRepeatedLines) {
  QStringList lines = NumberedLines(300);
  lines << ""
        << "" << QStringLiteral("重复") << QStringLiteral("重复");
  const QString result = ShuffleLines(JoinWithCrlf(lines));
  ASSERT_TRUE(result.endsWith("\r\n"));
  QStringList back = SplitCrlfLines(result);
  std::sort(back.begin(), back.end());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(back, lines);
}

TEST(ShuffleLines, TwoShufflesRightAfterEachOtherDiffer) {
  const QString text = JoinWithCrlf(NumberedLines(50));
  const QString first = ShuffleLines(text);
  const QString second = ShuffleLines(text);
  // Two calls in a row must not reuse one random state, and the order must also differ from the
  // input.
  EXPECT_NE(first, second);
  EXPECT_NE(first, text);
}

TEST(ShuffleLineList, TakesTheDrawnLineOfTheRemainingOnes) {
  // Replays the same draws by taking line r out of the remaining list.
  QStringList lines = NumberedLines(1000);
  QStringList remaining = lines;
  // Both sources share seed 12345, so replay yields the same sequence of draws as the one
  // ShuffleLineList consumes.
  RandomSource random(12345);
  RandomSource replay(12345);
  ShuffleLineList(lines, random);
  QStringList expected;
  while (!remaining.isEmpty()) {
    // RandomInteger is 1-based, hence the minus one; takeAt removes the line, so each later draw
    // ranges over one fewer line.
    expected << remaining.takeAt(replay.RandomInteger(static_cast<int>(remaining.size())) - 1);
  }
  EXPECT_EQ(lines, expected);
}

// 2000 draws from 1 to 7 must stay in range and reach both ends.
TEST(RandomSource, StaysInRangeAndReachesBothEnds) {
  RandomSource random;
  int low = 0;
  int high = 0;
  for (int i = 0; i < 2000; ++i) {
    const int r = random.RandomInteger(7);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 7);
    low += r == 1;
    high += r == 7;
  }
  EXPECT_GT(low, 0);
  EXPECT_GT(high, 0);
  // With a range of one the only possible value is 1.
  EXPECT_EQ(random.RandomInteger(1), 1);
}

// Two default-constructed sources made one right after the other must not produce the same 20
// draws, so their seeds differ.
TEST(RandomSource, SourcesMadeTogetherDiffer) {
  RandomSource a;
  RandomSource b;
  std::vector<int> drawsA;
  std::vector<int> drawsB;
  for (int i = 0; i < 20; ++i) {
    drawsA.push_back(a.RandomInteger(1000000));
    drawsB.push_back(b.RandomInteger(1000000));
  }
  EXPECT_NE(drawsA, drawsB);
}

}  // namespace
}  // namespace lunavex
