/*
 * Checks how acrostic mode texts are listed, decoded and turned into the hidden-character position
 * for each line. For a line length L, the list holds five groups of L texts: a fixed position,
 * then forward with [顺序], forward with [折回], backward with [顺序] and backward with [折回]. Decoding
 * yields a start position, direction, wrap rule and whether rhyming is allowed, which depends on
 * the mode and on the title's GBK length. HiddenPositions and PositionWalker then step the
 * position line by line, wrapping round or bouncing back at the line ends.
 */
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "generation/acrostic_mode.h"

namespace lunavex {
namespace {

constexpr PoemKind kFive = PoemKind::FiveCharacter;
constexpr PoemKind kSeven = PoemKind::SevenCharacter;

TEST(AcrosticModeTexts, FiveCharacterListInGroupOrder) {
  const QStringList texts = AcrosticModeTexts(5);
  // Five groups of five texts each give 25 entries, so index 5 begins the second group.
  ASSERT_EQ(texts.size(), 25);
  EXPECT_EQ(texts.first(), QStringLiteral("每句第1字"));
  EXPECT_EQ(texts[4], QStringLiteral("每句第5字"));
  EXPECT_EQ(texts[5], QStringLiteral("从第1字递增[顺序]"));
  EXPECT_EQ(texts[7], QStringLiteral("从第3字递增[顺序]"));
  EXPECT_EQ(texts[10], QStringLiteral("从第1字递增[折回]"));
  EXPECT_EQ(texts[15], QStringLiteral("从第1字递减[顺序]"));
  EXPECT_EQ(texts[20], QStringLiteral("从第1字递减[折回]"));
  EXPECT_EQ(texts.last(), QStringLiteral("从第5字递减[折回]"));
}

TEST(AcrosticModeTexts, SevenCharacterListIndexMeansAnotherMode) {
  QStringList texts = AcrosticModeTexts(7);
  // With seven characters each group holds seven texts, so the same index names a different mode
  // than in the five-character list.
  ASSERT_EQ(texts.size(), 35);
  EXPECT_EQ(texts[6], QStringLiteral("每句第7字"));
  EXPECT_EQ(texts[7], QStringLiteral("从第1字递增[顺序]"));
  EXPECT_EQ(texts[34], QStringLiteral("从第7字递减[折回]"));
  // No text repeats, so every listed text picks out a single mode.
  EXPECT_EQ(texts.removeDuplicates(), 0);
}

TEST(AcrosticModeTexts, EveryListedTextDecodesToItsGroupAndNumber) {
  for (const int length : {5, 7}) {
    const QStringList texts = AcrosticModeTexts(length);
    for (int index = 0; index < texts.size(); ++index) {
      // A list index i maps to group i / L + 1 and number i % L + 1. For example, index 7 of the
      // five-character list is group 2, number 3.
      const int group = index / length + 1;
      const int n = index % length + 1;
      const AcrosticMode mode =
          DecodeAcrosticModeText(QStringLiteral("我爱"), texts[index], length == 5 ? kFive : kSeven);
      SCOPED_TRACE(texts[index].toStdString());
      EXPECT_EQ(mode.Kind, length == 5 ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
      EXPECT_EQ(mode.StartPosition, n);
      // Group 1 stays, groups 2 and 3 move forward, and groups 4 and 5 move backward.
      EXPECT_EQ(mode.Direction, group == 1   ? MoveDirection::Stay
                                : group <= 3 ? MoveDirection::Forward
                                             : MoveDirection::Backward);
      // Even groups ([顺序]) wrap around and odd groups above 1 ([折回]) bounce back, so [顺序] means
      // WrapAround and [折回] means BounceBack.
      EXPECT_EQ(mode.Wrap, group == 1 ? WrapRule::None : group % 2 == 0 ? WrapRule::WrapAround : WrapRule::BounceBack);
    }
  }
}

// direction: 0 stays, 1 forward, 2 backward; wrap: 0 none, 1 around, 2 back.
struct DecodeCase {
  const char* modeText;
  bool five;
  int start, direction, wrap;
};

// Each DecodeCase gives a mode text, the line kind, and the expected start together with the
// direction and wrap as indexes into the arrays in the test body.
class DecodeText : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, GivesPositionDirectionAndWrap) {
  const DecodeCase& c = GetParam();
  const AcrosticMode mode =
      DecodeAcrosticModeText(QStringLiteral("我爱小丽"), QString::fromUtf8(c.modeText), c.five ? kFive : kSeven);
  EXPECT_EQ(mode.StartPosition, c.start);
  // The order of these arrays fixes what the direction and wrap numbers in DecodeCase mean.
  const MoveDirection directions[] = {MoveDirection::Stay, MoveDirection::Forward, MoveDirection::Backward};
  const WrapRule wraps[] = {WrapRule::None, WrapRule::WrapAround, WrapRule::BounceBack};
  EXPECT_EQ(mode.Direction, directions[c.direction]);
  EXPECT_EQ(mode.Wrap, wraps[c.wrap]);
  EXPECT_EQ(mode.Kind, c.five ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
}

// Only leading digits count as the start: "2.9" gives 2 and "3x" gives 3. A start outside 1 to L,
// or a missing start, falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeText,
    testing::Values(DecodeCase{"从第3字递减[折回]", true, 3, 2, 2}, DecodeCase{"每句第4字", true, 4, 0, 0},
                    DecodeCase{"从第2字递增[顺序]", true, 2, 1, 1}, DecodeCase{"从第5字递增[折回]", true, 5, 1, 2},
                    DecodeCase{"从第1字递减[顺序]", false, 1, 2, 1}, DecodeCase{"从第7字递减[折回]", false, 7, 2, 2},
                    // Empty text: nothing selected.
                    DecodeCase{"", true, 1, 0, 0},
                    // Beyond the line: back to 1.
                    DecodeCase{"每句第7字", true, 1, 0, 0}, DecodeCase{"每句第7字", false, 7, 0, 0},
                    DecodeCase{"从第6字递增[顺序]", true, 1, 1, 1},
                    // No number, zero, a fraction, a sign.
                    DecodeCase{"每句第字", true, 1, 0, 0}, DecodeCase{"每句第0字", true, 1, 0, 0},
                    DecodeCase{"每句第2.9字", true, 2, 0, 0}, DecodeCase{"每句第-3字", true, 1, 0, 0},
                    DecodeCase{"每句第3x字", true, 3, 0, 0},
                    // Both wrap words: the second test wins; 增 before 减.
                    DecodeCase{"从第2字递增[折回顺序]", true, 2, 1, 2}, DecodeCase{"从第2字增减", true, 2, 1, 0}),
    testing_support::NameByField<&DecodeCase::modeText>());

// Repeats one hanzi count times. In GBK each takes two bytes, which the title-length rule relies
// on.
QString Hanzi(int count) { return QString(count, QChar(u'我')); }

struct RhymeCase {
  const char* modeText;
  bool five;
  int titleCharacters;
  bool allowed;
};

class RhymeRule : public testing::TestWithParam<RhymeCase> {};

// The title's length decides whether rhyming is allowed in a moving mode.
TEST_P(RhymeRule, FollowsModeAndTitleLength) {
  const RhymeCase& c = GetParam();
  EXPECT_EQ(DecodeAcrosticModeText(Hanzi(c.titleCharacters), QString::fromUtf8(c.modeText), c.five ? kFive : kSeven)
                .RhymeAllowed,
            c.allowed);
}

// For moving modes, rhyming is allowed up to 9 title characters with five-character lines and up
// to 13 with seven-character lines. A fixed mode at the line's final position blocks rhyme even
// for a short title.
INSTANTIATE_TEST_SUITE_P(Limits, RhymeRule,
                         testing::Values(RhymeCase{"从第1字递增[顺序]", true, 9, 1},
                                         RhymeCase{"从第1字递增[顺序]", true, 10, 0},
                                         RhymeCase{"从第3字递减[折回]", true, 10, 0},
                                         RhymeCase{"从第1字递增[顺序]", false, 13, 1},
                                         RhymeCase{"从第1字递增[顺序]", false, 14, 0},
                                         // The last position in every line carries the rhyme.
                                         RhymeCase{"每句第5字", true, 2, 0}, RhymeCase{"每句第7字", false, 2, 0},
                                         RhymeCase{"每句第5字", false, 2, 1},
                                         // A fixed mode has no title limit; a moving one may start at the end.
                                         RhymeCase{"每句第1字", true, 30, 1},
                                         RhymeCase{"从第5字递增[折回]", true, 4, 1}, RhymeCase{"", true, 4, 1}),
                         testing_support::NameByField<&RhymeCase::modeText>());

// The title length is the GBK byte count halved and rounded down, so a single ASCII letter adds
// nothing but two letters add one.
TEST(DecodeAcrosticModeText, TitleLengthCountsGbkBytes) {
  // Nine hanzi and one ASCII letter: 19 bytes count as 9 characters.
  const QString nineAndLetter = Hanzi(9) + QStringLiteral("a");
  EXPECT_EQ(DecodeAcrosticModeText(nineAndLetter, QStringLiteral("从第1字递增[顺序]"), kFive).RhymeAllowed, true);
  // Eight hanzi and four letters: 20 bytes count as 10.
  const QString eightAndLetters = Hanzi(8) + QStringLiteral("abcd");
  EXPECT_EQ(DecodeAcrosticModeText(eightAndLetters, QStringLiteral("从第1字递增[顺序]"), kFive).RhymeAllowed, false);
}

// Unlike the decoder, the parser keeps a start beyond any line length, and text with no number
// still starts at 1.
TEST(ParseModeText, HasNoUpperBound) {
  const ModeTextParts parts = ParseModeText(QStringLiteral("每句第12字"));
  EXPECT_EQ(parts.StartPosition, 12);
  EXPECT_EQ(parts.Direction, MoveDirection::Stay);
  EXPECT_EQ(ParseModeText(QStringLiteral("递增")).StartPosition, 1);
}

struct PositionCase {
  const char* modeText;
  bool five;
  std::vector<int> positions;
};

class Positions : public testing::TestWithParam<PositionCase> {};

// Takes the positions for ten lines from the decoded mode and compares them with the table.
TEST_P(Positions, FirstTenLines) {
  const PositionCase& c = GetParam();
  const AcrosticMode mode =
      DecodeAcrosticModeText(QStringLiteral("我爱"), QString::fromUtf8(c.modeText), c.five ? kFive : kSeven);
  const QList<int> got = HiddenPositions(mode, 10);
  EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.positions);
}

// Wrap-around goes from L back to 1, or from 1 to L. Bouncing reverses at either end without
// repeating the end position, so a backward bounce from 1 goes straight to 2.
INSTANTIATE_TEST_SUITE_P(Table, Positions,
                         testing::Values(PositionCase{"每句第2字", true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
                                         PositionCase{"从第3字递增[顺序]", true, {3, 4, 5, 1, 2, 3, 4, 5, 1, 2}},
                                         PositionCase{"从第3字递增[折回]", true, {3, 4, 5, 4, 3, 2, 1, 2, 3, 4}},
                                         PositionCase{"从第3字递减[顺序]", true, {3, 2, 1, 5, 4, 3, 2, 1, 5, 4}},
                                         PositionCase{"从第3字递减[折回]", true, {3, 2, 1, 2, 3, 4, 5, 4, 3, 2}},
                                         PositionCase{"从第5字递增[折回]", true, {5, 4, 3, 2, 1, 2, 3, 4, 5, 4}},
                                         PositionCase{"从第1字递减[折回]", true, {1, 2, 3, 4, 5, 4, 3, 2, 1, 2}},
                                         PositionCase{"从第1字递增[折回]", true, {1, 2, 3, 4, 5, 4, 3, 2, 1, 2}},
                                         PositionCase{"从第4字递增[顺序]", false, {4, 5, 6, 7, 1, 2, 3, 4, 5, 6}},
                                         PositionCase{"从第6字递减[折回]", false, {6, 5, 4, 3, 2, 1, 2, 3, 4, 5}},
                                         // Moving without a wrap rule: the generators keep the position.
                                         PositionCase{"从第2字递增", true, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}),
                         testing_support::NameByField<&PositionCase::modeText>());

// HiddenPositions keeps no state between calls: a second run with the same mode repeats the first,
// and zero lines give an empty list.
TEST(HiddenPositions, TurnWordStartsEmptyForEveryRun) {
  const AcrosticMode mode = DecodeAcrosticModeText(QStringLiteral("我爱"), QStringLiteral("从第3字递减[折回]"), kFive);
  const QList<int> first = HiddenPositions(mode, 4);  // ends after turning at 1
  EXPECT_EQ(first, (QList<int>{3, 2, 1, 2}));
  EXPECT_EQ(HiddenPositions(mode, 4), first);
  EXPECT_TRUE(HiddenPositions(mode, 0).isEmpty());
}

TEST(PositionWalker, BoundsByEachLineForTheCard) {
  // Seven then five characters, wrapping downwards: 7, then 6 beyond 5 gives 1.
  PositionWalker down(7, MoveDirection::Backward, WrapRule::WrapAround);
  EXPECT_EQ(down.Next(7), 7);
  EXPECT_EQ(down.Next(5), 1);

  // The first line bounds the start; a fixed mode then never moves.
  PositionWalker fixed(7, MoveDirection::Stay, WrapRule::None);
  EXPECT_EQ(fixed.Next(5), 5);
  EXPECT_EQ(fixed.Next(5), 5);
  EXPECT_EQ(fixed.Next(7), 5);

  // Empty first line: no hidden character there.
  PositionWalker empty(3, MoveDirection::Forward, WrapRule::BounceBack);
  // A line of length zero yields position 0.
  EXPECT_EQ(empty.Next(0), 0);

  // Bouncing stays within a shorter line.
  PositionWalker bounce(5, MoveDirection::Forward, WrapRule::BounceBack);
  EXPECT_EQ(bounce.Next(5), 5);
  EXPECT_EQ(bounce.Next(3), 3);
  EXPECT_EQ(bounce.Next(3), 2);
}

TEST(PositionWalker, UnboundedMovesWithoutWrapRule) {
  // With Unbounded and no wrap rule, the position moves by one per line past the line length and
  // below 1, reaching 7 and 0 here.
  PositionWalker up(4, MoveDirection::Forward, WrapRule::None, UnwrappedMove::Unbounded);
  EXPECT_EQ(up.Next(5), 4);
  EXPECT_EQ(up.Next(5), 5);
  EXPECT_EQ(up.Next(5), 6);
  EXPECT_EQ(up.Next(5), 7);

  PositionWalker down(2, MoveDirection::Backward, WrapRule::None, UnwrappedMove::Unbounded);
  EXPECT_EQ(down.Next(5), 2);
  EXPECT_EQ(down.Next(5), 1);
  EXPECT_EQ(down.Next(5), 0);
}

TEST(PositionWalker, SevenCharacterWrapOnCard) {
  // Forward wrap on seven-character lines: 6, 7, then back to 1 and 2.
  PositionWalker walker(6, MoveDirection::Forward, WrapRule::WrapAround);
  std::vector<int> got;
  for (int i = 0; i < 4; ++i) got.push_back(walker.Next(7));
  EXPECT_EQ(got, (std::vector<int>{6, 7, 1, 2}));
}

}  // namespace
}  // namespace lunavex
