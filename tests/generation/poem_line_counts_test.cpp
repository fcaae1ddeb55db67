#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>

#include "common/outside_link.h"
#include "common/poem_fixture.h"
#include "generation/poem_line_counts.h"
#include "platform/database.h"

namespace lunavex {
namespace {

void AddFiveCharacterLine(const QString& path, int id) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
  const QByteArray insert = "INSERT INTO wuyan (id) VALUES (" + QByteArray::number(id) + ")";
  ASSERT_EQ(sqlite3_exec(raw, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
}

QByteArray StoredText(const QString& path) {
  QFile file(StoredLineCountsPath(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts other counts in place of the stored ones, stamp left as it is.
void ReplaceStoredCounts(const QString& path, const QByteArray& five, const QByteArray& seven) {
  QList<QByteArray> words = StoredText(path).trimmed().split(' ');
  ASSERT_GE(words.size(), 3);
  words[words.size() - 2] = five;
  words[words.size() - 1] = seven;
  QFile file(StoredLineCountsPath(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(words.join(' ') + '\n');
}

// The counts taken at start belong to the file they were taken of: another
// path, a changed or replaced file, or a missing or foreign one gets none.
TEST(LineCountsAheadTest, BelongToTheFileTheyWereTakenOf) {
  const QString path =
      testing_support::WritePoemDatabase({"床前明月光", "疑是地上霜", "举头望明月"}, {"两个黄鹂鸣翠柳"});
  EXPECT_FALSE(LineCountsTakenAhead(path));
  CountPoemLinesAhead(path);
  const std::optional<PoemLineCounts> counted = LineCountsTakenAhead(path);
  ASSERT_TRUE(counted);
  EXPECT_EQ(counted->Five, 3);
  EXPECT_EQ(counted->Seven, 1);
  EXPECT_FALSE(LineCountsTakenAhead(path + QStringLiteral(".other")));

  // A line more, written by another connection: the file changed.
  AddFiveCharacterLine(path, 4);
  EXPECT_FALSE(LineCountsTakenAhead(path));
  CountPoemLinesAhead(path);
  ASSERT_TRUE(LineCountsTakenAhead(path));
  EXPECT_EQ(LineCountsTakenAhead(path)->Five, 4);

  // Replaced by another database of the same size: another file.
  const QString other = testing_support::WritePoemDatabase({"白日依山尽", "黄河入海流", "欲穷千里目", "更上一层楼"});
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::copy(other, path));
  EXPECT_FALSE(LineCountsTakenAhead(path));

  // Nothing is kept for a missing file or one without the poem tables; the
  // earlier counts no longer answer either.
  ASSERT_TRUE(QFile::remove(path));
  CountPoemLinesAhead(path);
  EXPECT_FALSE(LineCountsTakenAhead(path));
  QFile foreign(path);
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("not a database");
  foreign.close();
  CountPoemLinesAhead(path);
  EXPECT_FALSE(LineCountsTakenAhead(path));
}

// The next start takes the stored counts of the same file instead of
// counting; once the file changes they are counted again and stored anew.
TEST(LineCountsAheadTest, StoredCountsServeTheSameFileOnly) {
  const QString path = testing_support::WritePoemDatabase({"床前明月光", "疑是地上霜"}, {"两个黄鹂鸣翠柳"});
  CountPoemLinesAhead(path);
  ASSERT_TRUE(QFile::exists(StoredLineCountsPath(path)));
  ReplaceStoredCounts(path, "70", "80");
  CountPoemLinesAhead(path);
  ASSERT_TRUE(LineCountsTakenAhead(path));
  EXPECT_EQ(LineCountsTakenAhead(path)->Five, 70);  // read, not counted
  EXPECT_EQ(LineCountsTakenAhead(path)->Seven, 80);

  AddFiveCharacterLine(path, 3);
  CountPoemLinesAhead(path);
  ASSERT_TRUE(LineCountsTakenAhead(path));
  EXPECT_EQ(LineCountsTakenAhead(path)->Five, 3);
  EXPECT_EQ(LineCountsTakenAhead(path)->Seven, 1);
  EXPECT_TRUE(StoredText(path).trimmed().endsWith(" 3 1")) << StoredText(path).toStdString();
}

// Counts through the window's own connection are stored for the next start.
TEST(LineCountsAheadTest, CountsOfTheWindowsConnectionAreStored) {
  const QString path = testing_support::WritePoemDatabase({"床前明月光", "疑是地上霜", "举头望明月"}, {});
  DatabaseConnection db;
  ASSERT_TRUE(db.Connect(path, QString(), ConnectMode::ReadOnly));
  const PoemLineCounts counts = CountAndStorePoemLines(db, path);
  EXPECT_EQ(counts.Five, 3);
  EXPECT_EQ(counts.Seven, 0);
  db.Close();
  ReplaceStoredCounts(path, "30", "40");
  CountPoemLinesAhead(path);
  ASSERT_TRUE(LineCountsTakenAhead(path));
  EXPECT_EQ(LineCountsTakenAhead(path)->Five, 30);
}

// Whatever is found where the counts are stored, the lines are counted
// again, at once: a torn or foreign text, a folder or a FIFO in the file's
// place, and counts of this very file that it cannot hold (below zero, or
// more lines than its bytes could store).
TEST(LineCountsAheadTest, OddStoredCountsAreCountedAgain) {
  struct Case {
    const char* Name;
    std::function<void(const QString& database)> Make;
  };
  const auto text = [](const QByteArray& bytes) {
    return [bytes](const QString& database) {
      QFile file(StoredLineCountsPath(database));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes);
    };
  };
  // Counts stored with the file's own stamp.
  const auto counts = [](const std::function<QByteArray(const QString&)>& five, const QByteArray& seven) {
    return [five, seven](const QString& database) {
      CountPoemLinesAhead(database);
      ReplaceStoredCounts(database, five(database), seven);
    };
  };
  const auto number = [](const QByteArray& n) { return [n](const QString&) { return n; }; };
  const auto fileSize = [](const QString& database) { return QByteArray::number(QFileInfo(database).size()); };
  const QByteArray most = QByteArray::number(std::numeric_limits<qint64>::max());
  const Case cases[] = {
      {"empty", text("")},
      {"foreign text", text("not counts at all\n")},
      {"torn", text("1 2 3")},
      {"folder", [](const QString& database) { ASSERT_TRUE(QDir().mkpath(StoredLineCountsPath(database))); }},
      {"fifo",
       [](const QString& database) {
         ASSERT_EQ(mkfifo(QFile::encodeName(StoredLineCountsPath(database)).constData(), 0600), 0);
       }},
      {"below zero", counts(number("-5"), "2")},
      {"largest number", counts(number(most), "1")},
      {"largest number of seven", counts(number("1"), most)},
      {"both largest", counts(number(most), most)},
      {"a line for every byte", counts(fileSize, "0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = testing_support::WritePoemDatabase({"床前明月光", "疑是地上霜"}, {"两个黄鹂鸣翠柳"});
    c.Make(path);
    const auto started = std::chrono::steady_clock::now();
    CountPoemLinesAhead(path);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_TRUE(LineCountsTakenAhead(path));
    EXPECT_EQ(LineCountsTakenAhead(path)->Five, 2);
    EXPECT_EQ(LineCountsTakenAhead(path)->Seven, 1);
  }
}

// A link where the counts are stored is replaced by the counts file; the
// file it named stays as it was.
TEST(LineCountsAheadTest, ALinkWhereTheCountsGoIsReplacedNotWrittenThrough) {
  const QString path = testing_support::WritePoemDatabase({"床前明月光"}, {});
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(StoredLineCountsPath(path));
  CountPoemLinesAhead(path);
  ASSERT_TRUE(LineCountsTakenAhead(path));
  EXPECT_EQ(LineCountsTakenAhead(path)->Five, 1);
  EXPECT_TRUE(testing_support::LinkWasReplaced(link));
  EXPECT_TRUE(StoredText(path).trimmed().endsWith(" 1 0")) << StoredText(path).toStdString();
}

}  // namespace
}  // namespace lunavex
