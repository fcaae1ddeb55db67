#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <optional>
#include <vector>

#include <sqlite3.h>

#include "common/poem_fixture.h"
#include "common/scratch.h"
#include "generation/poem_query.h"
#include "platform/database.h"
#include "platform/pinyin.h"
#include "poem_query_reference.h"

namespace lunavex {
namespace {

// Characters of the fixtures: 柳 and its homophones (liu), characters whose
// pinyin also ends in "iu", and fillers that match none of them.
const QString kRare = QStringLiteral("柳");
const QString kHomophones = QStringLiteral("流留刘榴");
const QString kSameEnding = QStringLiteral("秋酒牛修");
const QString kFillers = QStringLiteral("山水风云天花江河湖海松竹梅兰");

using testing_support::WritePoemDatabase;

// A line of fillers (varied by n) with c at position.
QString LineWith(const QString& c, int position, int n, int length = 5) {
  QString line;
  for (int k = 0; k < length; ++k) line += kFillers[(n + 3 * k) % kFillers.size()];
  line[position - 1] = c[0];
  return line;
}

// Lines with each character at position as often as asked, taken in turn,
// with a filler line after each, so that every kind is spread over the ids.
QStringList MixedLines(const std::vector<std::pair<QString, int>>& counts, int position, int length = 5) {
  QStringList lines;
  std::vector<int> left;
  for (const auto& entry : counts) left.push_back(entry.second);
  for (bool any = true; any;) {
    any = false;
    for (size_t k = 0; k < counts.size(); ++k) {
      if (left[k] == 0) continue;
      --left[k];
      any = true;
      lines << LineWith(counts[k].first, position, int(lines.size()), length);
      lines << LineWith(kFillers.left(1), position, int(lines.size()), length);
    }
  }
  return lines;
}

// The lines whose character at position is one of chars, in order, with
// `over` written over the position when it is not empty.
QStringList LinesAt(const QStringList& lines, int position, const QString& chars, const QString& over = {}) {
  QStringList kept;
  for (QString line : lines) {
    if (!chars.contains(line[position - 1])) continue;
    if (!over.isEmpty()) line.replace(position - 1, 1, over);
    kept << line;
  }
  return kept;
}

class PoemQueryTest : public testing::Test {
 protected:
  void Open(const QStringList& wuyan, const QStringList& qiyan = {}) {
    path_ = WritePoemDatabase(wuyan, qiyan);
    ASSERT_TRUE(db_.Connect(path_, QString(), ConnectMode::ReadOnly));
  }
  static CandidateLineQuery Request(const QString& c, int position, bool homophone, int kind, int titleLength,
                                    int characterIndex) {
    CandidateLineQuery query;
    query.Kind = kind == 0 ? PoemKind::FiveCharacter : PoemKind::SevenCharacter;
    query.Character = c;
    query.Position = position;
    query.Homophone = homophone;
    query.TitleLength = titleLength;
    query.CharacterIndex = characterIndex;
    return query;
  }
  QStringList Query(const QString& c, int position, bool homophone, int kind = 0, int titleLength = 4,
                    int characterIndex = 2) {
    CandidateLineQuery query = Request(c, position, homophone, kind, titleLength, characterIndex);
    progress_.clear();
    query.Progress = [this](int value) { progress_.push_back(value); };
    CandidateLines found = QueryCandidateLines(db_, query);
    error_ = found.Error;
    return found.Lines;
  }
  // The same through the plain LIKE reference, with its progress in progress_.
  QStringList Reference(const QString& c, int position, bool homophone, int kind = 0, int titleLength = 4,
                        int characterIndex = 2) {
    const testing_support::ReferenceLines found = testing_support::ReferenceCandidateLines(
        path_, Request(c, position, homophone, kind, titleLength, characterIndex));
    progress_ = found.progress;
    error_ = found.error;
    return found.lines;
  }

  QString path_;
  DatabaseConnection db_;
  std::vector<int> progress_;
  QString error_;
};

TEST(GetCharacterPinyinTest, ReadingsAndNonHanzi) {
  struct Case {
    QString text;
    int reading;
    QString pinyin;
  } cases[] = {
      {QStringLiteral("我"), 1, QStringLiteral("wo")},
      {QStringLiteral("我"), 0, QStringLiteral("wo")},
      {QStringLiteral("长"), 0, QStringLiteral("chang")},
      {QStringLiteral("绿"), 1, QStringLiteral("lu")},
      {QStringLiteral("您"), 1, QStringLiteral("ning")},
      {QStringLiteral("您"), 0, QStringLiteral("ning")},
      {QStringLiteral(""), 1, QString()},
      {QStringLiteral("a"), 1, QString()},
      {QStringLiteral(" "), 1, QString()},
      {QStringLiteral("，"), 1, QString()},
      {QStringLiteral("%"), 1, QString()},
      {QStringLiteral("愛"), 1, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCharacterPinyin(c.text, c.reading), c.pinyin) << c.text.toStdString() << " " << c.reading;
  }
  EXPECT_EQ(GetCharacterPinyin(QStringLiteral("行"), 2), pinyin::GetPinyin(QStringLiteral("行"), 2));
  EXPECT_NE(GetCharacterPinyin(QStringLiteral("行"), 2), GetCharacterPinyin(QStringLiteral("行"), 1));
}

TEST_F(PoemQueryTest, FixtureCharactersHaveTheirReadings) {
  for (const QChar c : kRare + kHomophones) EXPECT_EQ(pinyin::GetPinyin(QString(c), 1), QStringLiteral("liu"));
  for (const QChar c : kSameEnding) EXPECT_TRUE(pinyin::GetPinyin(QString(c), 1).endsWith(QStringLiteral("iu")));
  for (const QChar c : kFillers) EXPECT_FALSE(pinyin::GetPinyin(QString(c), 1).endsWith(QStringLiteral("iu")));
}

// The first query and the two fallbacks at their thresholds, homophone off.
TEST_F(PoemQueryTest, FallbackThresholds) {
  struct Case {
    const char* name;
    int exact, homophones, sameEnding;
    QString expectedChars;  // characters at the position of the result lines
    bool overwritten;
  } cases[] = {
      {"31 exact: no fallback", 31, 5, 5, kRare, false},
      {"30 exact: pinyin fallback", 30, 5, 5, kRare + kHomophones, true},
      {"29 exact: pinyin fallback", 29, 5, 5, kRare + kHomophones, true},
      {"pinyin fallback with 30", 10, 20, 5, kRare + kHomophones, true},
      {"pinyin fallback with 29: ending fallback", 10, 19, 5, kRare + kHomophones + kSameEnding, true},
  };
  const int position = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db_.Close();
    const QStringList lines = MixedLines({{kRare, c.exact},
                                          {kHomophones.mid(0, 1), c.homophones / 2},
                                          {kHomophones.mid(1, 1), c.homophones - c.homophones / 2},
                                          {kSameEnding.mid(0, 1), c.sameEnding}},
                                         position);
    Open(lines);
    const QStringList expected = LinesAt(lines, position, c.expectedChars, c.overwritten ? kRare : QString());
    EXPECT_EQ(Query(kRare, position, false), expected);
    EXPECT_TRUE(error_.isEmpty()) << error_.toStdString();
  }
}

TEST_F(PoemQueryTest, EndingFallbackKeepsAtMost200Lines) {
  const int position = 4;
  const QStringList lines =
      MixedLines({{kRare, 1}, {kSameEnding.mid(0, 1), 150}, {kSameEnding.mid(1, 1), 100}}, position);
  Open(lines);
  for (const bool homophone : {false, true}) {
    SCOPED_TRACE(homophone);
    const QStringList all = LinesAt(lines, position, kRare + kSameEnding, homophone ? QString() : kRare);
    ASSERT_EQ(all.size(), 251);
    EXPECT_EQ(Query(kRare, position, homophone), all.mid(0, 200));
  }
}

// A rare character: without homophone every line carries it, with homophone
// the lines keep their own characters of the same sound.
TEST_F(PoemQueryTest, RareCharacterWithAndWithoutHomophone) {
  const int position = 3;
  const QStringList few = MixedLines(
      {{kRare, 3}, {QStringLiteral("流"), 4}, {QStringLiteral("留"), 3}, {QStringLiteral("秋"), 5}}, position);
  Open(few);
  const QString sounds = kRare + kHomophones + kSameEnding;
  EXPECT_EQ(Query(kRare, position, false), LinesAt(few, position, sounds, kRare));
  EXPECT_EQ(Query(kRare, position, true), LinesAt(few, position, sounds));

  // Enough lines of the same pinyin: homophone mode stops after its first query.
  db_.Close();
  const QStringList many = MixedLines({{kRare, 10}, {QStringLiteral("流"), 25}, {QStringLiteral("秋"), 5}}, position);
  Open(many);
  EXPECT_EQ(Query(kRare, position, true), LinesAt(many, position, kRare + kHomophones));
}

TEST_F(PoemQueryTest, NinIsLookedUpAsNing) {
  const QStringList lines = MixedLines({{QStringLiteral("您"), 3}, {QStringLiteral("宁"), 31}}, 1);
  Open(lines);
  ASSERT_EQ(pinyin::GetPinyin(QStringLiteral("您"), 1), QStringLiteral("nin"));
  EXPECT_EQ(Query(QStringLiteral("您"), 1, true), LinesAt(lines, 1, QStringLiteral("宁")));
  EXPECT_EQ(Query(QStringLiteral("您"), 1, false), LinesAt(lines, 1, QStringLiteral("宁"), QStringLiteral("您")));
}

// Pieces that are no hanzi have no pinyin: the first 200 rows come back, and
// wildcards and quotes match only themselves.
TEST_F(PoemQueryTest, NonHanziPiecesGiveTheFirst200Rows) {
  const int position = 3;
  QStringList lines;
  for (int n = 0; n < 250; ++n) lines << LineWith(kFillers.mid(n % kFillers.size(), 1), position, n);
  Open(lines);
  for (const QString& piece : {QStringLiteral(" "), QStringLiteral("，"), QStringLiteral("%"), QStringLiteral("_"),
                               QStringLiteral("'"), QStringLiteral("\\")}) {
    SCOPED_TRACE(piece.toStdString());
    QStringList overwritten;
    for (QString line : lines.mid(0, 200)) overwritten << line.replace(position - 1, 1, piece);
    EXPECT_EQ(Query(piece, position, false), overwritten);
    EXPECT_EQ(Query(piece, position, true), lines.mid(0, 200));
    EXPECT_TRUE(error_.isEmpty()) << error_.toStdString();
  }
}

TEST_F(PoemQueryTest, KindChoosesTableAndLineLength) {
  const QString spring = QStringLiteral("春");
  const QStringList wuyan = MixedLines({{spring, 40}}, 1, 5);
  const QStringList qiyan = MixedLines({{spring, 35}}, 1, 7);
  Open(wuyan, qiyan);
  const QStringList five = Query(spring, 1, false, 0);
  const QStringList seven = Query(spring, 1, false, 1);
  EXPECT_EQ(five, LinesAt(wuyan, 1, spring));
  EXPECT_EQ(seven, LinesAt(qiyan, 1, spring));
  for (const QString& line : five) EXPECT_EQ(line.size(), 5);
  for (const QString& line : seven) EXPECT_EQ(line.size(), 7);
}

// The expected bar values for character 2 of 4: each step gives R and the
// rows i (first..last) at which it sets the bar; repeated values are not sent.
std::vector<int> ExpectedProgress(const std::vector<std::array<int, 3>>& steps) {
  std::vector<int> values;
  for (const auto& [count, first, last] : steps) {
    for (int i = first; i <= last; ++i) {
      const int value = int(1.0 / 4 * 100 + (double(i) / count * 100) / 4);
      if (values.empty() || values.back() != value) values.push_back(value);
    }
  }
  return values;
}

TEST_F(PoemQueryTest, ProgressOfSecondOfFourCharacters) {
  struct Case {
    const char* name;
    std::vector<std::pair<QString, int>> counts;
    std::vector<std::array<int, 3>> steps;  // R, first and last row that sets the bar
  } cases[] = {
      {"first query only", {{kRare, 37}}, {{37, 2, 37}}},
      {"all three steps",
       {{kRare, 2}, {QStringLiteral("流"), 3}, {QStringLiteral("秋"), 7}},
       {{2, 2, 2}, {5, 1, 5}, {12, 1, 12}}},
      {"ending fallback stops at 200",
       {{kRare, 1}, {QStringLiteral("秋"), 230}},
       {{1, 2, 1}, {1, 1, 1}, {231, 1, 199}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db_.Close();
    Open(MixedLines(c.counts, 2));
    Query(kRare, 2, false);
    EXPECT_EQ(progress_, ExpectedProgress(c.steps));
    for (const int value : progress_) {
      EXPECT_GE(value, 25);
      EXPECT_LE(value, 50);
    }
  }
}

TEST_F(PoemQueryTest, QueryThatCannotRunGivesNoLinesAndKeepsTheError) {
  // A database without the poem tables.
  const QString path = testing_support::NewScratchFolder(QStringLiteral("empty")) + QStringLiteral("/empty.db");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE other (id INTEGER PRIMARY KEY)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  ASSERT_TRUE(db_.Connect(path, QString(), ConnectMode::ReadOnly));
  EXPECT_TRUE(Query(kRare, 1, false).isEmpty());
  EXPECT_TRUE(error_.contains(QStringLiteral("no such table"))) << error_.toStdString();
  EXPECT_TRUE(progress_.empty());

  // A position the table has no column for.
  db_.Close();
  Open(MixedLines({{kRare, 40}}, 5));
  EXPECT_TRUE(Query(kRare, 6, false).isEmpty());
  EXPECT_TRUE(error_.contains(QStringLiteral("no such column"))) << error_.toStdString();

  // No connection at all.
  db_.Close();
  EXPECT_TRUE(Query(kRare, 1, false).isEmpty());
  EXPECT_FALSE(error_.isEmpty());

  // The error does not outlive a call that ran.
  Open(MixedLines({{kRare, 40}}, 1));
  EXPECT_EQ(Query(kRare, 1, false).size(), 40);
  EXPECT_TRUE(error_.isEmpty());
}

// The query gives the same lines and progress as the plain LIKE patterns
// it stands for, over lines of varied characters.
TEST_F(PoemQueryTest, IndexedFormEqualsLiteralLike) {
  const QString alphabet = kRare + kHomophones + kSameEnding + QStringLiteral("您宁凝春月我") + kFillers;
  unsigned seed = 12345;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  auto randomLines = [&](int count, int length) {
    QStringList lines;
    for (int n = 0; n < count; ++n) {
      QString line;
      // Skewed choice: early characters of the alphabet are frequent.
      for (int k = 0; k < length; ++k) line += alphabet[int(next() % alphabet.size()) * int(next() % 4 + 1) / 4];
      lines << line;
    }
    return lines;
  };
  Open(randomLines(1500, 5), randomLines(600, 7));
  const QStringList pieces = {kRare,
                              QStringLiteral("流"),
                              QStringLiteral("秋"),
                              QStringLiteral("您"),
                              QStringLiteral("春"),
                              QStringLiteral("我"),
                              QStringLiteral("兰"),
                              QStringLiteral("梦"),
                              QStringLiteral(" "),
                              QStringLiteral("%"),
                              QStringLiteral("a")};
  int sizes = 0;
  for (const QString& piece : pieces) {
    for (const int kind : {0, 1}) {
      for (const int position : {1, 3}) {
        for (const bool homophone : {false, true}) {
          SCOPED_TRACE(QStringLiteral("%1 kind %2 position %3 homophone %4")
                           .arg(piece)
                           .arg(kind)
                           .arg(position)
                           .arg(homophone)
                           .toStdString());
          const QStringList literal = Reference(piece, position, homophone, kind);
          const std::vector<int> literalProgress = progress_;
          ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
          EXPECT_EQ(Query(piece, position, homophone, kind), literal);
          EXPECT_EQ(progress_, literalProgress);
          ASSERT_TRUE(error_.isEmpty()) << error_.toStdString();
          sizes |= literal.size() > 200 ? 4 : literal.size() >= 30 ? 2 : 1;
        }
      }
    }
  }
  EXPECT_EQ(sizes, 7) << "the fixture should give small, middle and large results";
}

// Many sound-alike rows: the indexed form counts them only as far as the
// progress needs and reads them in id order; lines and progress stay those of
// reading every row, for titles of every length.
TEST_F(PoemQueryTest, ManySoundAlikeRowsGiveTheProgressOfAllRows) {
  const QStringList lines = MixedLines({{kRare, 1}, {QStringLiteral("秋"), 1400}, {QStringLiteral("酒"), 300}}, 2);
  Open(lines);
  const std::pair<int, int> titles[] = {{4, 2}, {50, 1}, {50, 50}, {3, 2}, {7, 3}, {99, 50}, {200, 7}, {1, 1}};
  for (const auto& [e, j] : titles) {
    SCOPED_TRACE(QStringLiteral("character %1 of %2").arg(j).arg(e).toStdString());
    const QStringList literal = Reference(kRare, 2, false, 0, e, j);
    const std::vector<int> literalProgress = progress_;
    ASSERT_EQ(literal, LinesAt(lines, 2, kRare + QStringLiteral("秋酒"), kRare).mid(0, 200));
    EXPECT_EQ(Query(kRare, 2, false, 0, e, j), literal);
    EXPECT_EQ(progress_, literalProgress);
    EXPECT_TRUE(error_.isEmpty()) << error_.toStdString();
  }
}

// Cells without "|" or without a value add nothing to the line, in the query
// and in the reference.
TEST_F(PoemQueryTest, OddCellsAddNothingToTheLine) {
  const QStringList lines = MixedLines({{kRare, 35}}, 1);
  Open(lines);
  db_.Close();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path_).constData(), &raw), SQLITE_OK);
  const char* changes =
      "UPDATE wuyan SET \"诗句的字2\" = NULL WHERE id = 1;"
      "UPDATE wuyan SET \"诗句的字3\" = 'x' WHERE id = 3;"
      "UPDATE wuyan SET \"诗句的字4\" = '|x|' WHERE id = 5;"
      "UPDATE wuyan SET \"诗句的字5\" = '水|shui|extra|' WHERE id = 7;";
  ASSERT_EQ(sqlite3_exec(raw, changes, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  ASSERT_TRUE(db_.Connect(path_, QString(), ConnectMode::ReadOnly));

  QStringList expected = LinesAt(lines, 1, kRare);
  expected[0].remove(1, 1);
  expected[1].remove(2, 1);
  expected[2].remove(3, 1);
  expected[3].replace(4, 1, QStringLiteral("水"));
  EXPECT_EQ(Reference(kRare, 1, false, 0), expected);
  EXPECT_EQ(Query(kRare, 1, false, 0), expected);
}

}  // namespace
}  // namespace lunavex
