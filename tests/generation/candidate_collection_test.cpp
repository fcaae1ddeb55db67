/*
 * Checks that collecting candidates writes one candidate file per title character, holding the
 * database lines for that character at its position. The fixture builds a read-only poem database
 * from lists of five- and seven-character lines, and builds a request with one character per title
 * QChar, the positions and a scratch folder. The tests compare each written file with a direct
 * QueryCandidateLines call for the same character, position and kind. They also check the
 * callbacks, stopping, characters that find no lines, and a database that has no poem table.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <vector>

#include <sqlite3.h>

#include "common/poem_fixture.h"
#include "common/scratch.h"
#include "generation/candidate_collection.h"
#include "generation/candidate_file.h"
#include "generation/poem_query.h"
#include "platform/database.h"

namespace lunavex {
namespace {

class CandidateCollectionTest : public testing::Test {
 protected:
  // The seven-character list is optional. The database is opened read-only, and a failed connect
  // ends only this helper.
  void Open(const QStringList& wuyan, const QStringList& qiyan = {}) {
    ASSERT_TRUE(db_.Connect(testing_support::WritePoemDatabase(wuyan, qiyan), QString(), ConnectMode::ReadOnly));
  }
  CandidateCollectionRequest Request(const QString& title, const QList<int>& positions) {
    CandidateCollectionRequest request;
    // Each QChar becomes one character entry, so file j belongs to the j-th QChar of the title.
    for (const QChar c : title) request.Characters << QString(c);
    request.Positions = positions;
    request.Folder = folder_;
    return request;
  }
  // Runs the same query that collection is expected to store, so the tests can compare file
  // contents without listing lines by hand.
  QStringList Query(const QString& character, int position, PoemKind kind = PoemKind::FiveCharacter) {
    CandidateLineQuery query;
    query.Kind = kind;
    query.Character = character;
    query.Position = position;
    return QueryCandidateLines(db_, query).Lines;
  }

  DatabaseConnection db_;
  // A new scratch folder per fixture, with the trailing slash the request's Folder is given.
  QString folder_ = testing_support::NewScratchFolder(QStringLiteral("collect")) + u'/';
};

const QStringList kLines = {"春眠不觉晓", "处处闻啼鸟", "夜来风雨声", "花落知多少", "春风又绿江",
                            "风吹草低见", "明月几时有", "把酒问青天", "不知天上宫", "今夕是何年"};

TEST_F(CandidateCollectionTest, FileJHoldsTheQueryOfCharacterJAtItsPosition) {
  Open(kLines, {"春眠不觉晓处处", "白日依山尽黄河"});
  // Positions are matched to characters by index: 春 at 1, 风 at 2 and 月 at 3.
  CandidateCollectionRequest request = Request(QStringLiteral("春风月"), {1, 2, 3});
  std::vector<std::pair<int, int>> before;
  std::vector<int> progress;
  request.BeforeCharacter = [&](int j, int e) { before.emplace_back(j, e); };
  request.Progress = [&](int value) { progress.push_back(value); };
  const CandidateCollection collected = CollectCandidates(db_, request);

  EXPECT_FALSE(collected.Stopped);
  EXPECT_EQ(collected.FilesWritten, 3);
  EXPECT_TRUE(collected.DatabaseError.isEmpty());
  EXPECT_FALSE(collected.WriteFailed);
  EXPECT_EQ(ReadCandidateFile(folder_, 1), Query(QStringLiteral("春"), 1));
  EXPECT_EQ(ReadCandidateFile(folder_, 2), Query(QStringLiteral("风"), 2));
  EXPECT_EQ(ReadCandidateFile(folder_, 3), Query(QStringLiteral("月"), 3));
  EXPECT_TRUE(ReadCandidateFile(folder_, 1).contains(QStringLiteral("春眠不觉晓")));
  // BeforeCharacter receives the 1-based character number and the total count before each
  // character is handled.
  EXPECT_EQ(before, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  ASSERT_FALSE(progress.empty());
  // Progress may report several values, but the last one is 100 once all files are written.
  EXPECT_EQ(progress.back(), 100);

  // The kind chooses the table.
  CandidateCollectionRequest seven = Request(QStringLiteral("白"), {1});
  // The same folder is reused, so file 1 is overwritten with the seven-character result.
  seven.Kind = PoemKind::SevenCharacter;
  CollectCandidates(db_, seven);
  EXPECT_EQ(ReadCandidateFile(folder_, 1), Query(QStringLiteral("白"), 1, PoemKind::SevenCharacter));
  EXPECT_TRUE(ReadCandidateFile(folder_, 1).contains(QStringLiteral("白日依山尽黄河")));
}

// A character that comes again at the same position gets the same file; at
// another position its own.
TEST_F(CandidateCollectionTest, RepeatedCharactersGetTheirFilesToo) {
  Open(kLines);
  // 春 comes at positions 1, 1 and 2, so files 1 and 3 match and file 4 holds another query.
  const CandidateCollection collected = CollectCandidates(db_, Request(QStringLiteral("春风春春"), {1, 2, 1, 2}));
  EXPECT_EQ(collected.FilesWritten, 4);
  EXPECT_EQ(ReadCandidateFile(folder_, 3), Query(QStringLiteral("春"), 1));
  EXPECT_EQ(ReadCandidateFile(folder_, 3), ReadCandidateFile(folder_, 1));
  EXPECT_EQ(ReadCandidateFile(folder_, 4), Query(QStringLiteral("春"), 2));
  EXPECT_NE(ReadCandidateFile(folder_, 4), ReadCandidateFile(folder_, 1));
}

TEST_F(CandidateCollectionTest, StopEndsBeforeTheNextFile) {
  Open(kLines);
  CandidateCollectionRequest request = Request(QStringLiteral("春风月"), {1, 1, 1});
  int asked = 0;
  // Asked before and after each query: the stop comes after the second query.
  request.StopRequested = [&asked] { return ++asked > 3; };
  const CandidateCollection collected = CollectCandidates(db_, request);
  EXPECT_TRUE(collected.Stopped);
  // The second query's result is not written, so only file 1 exists.
  EXPECT_EQ(collected.FilesWritten, 1);
  EXPECT_TRUE(QFile::exists(CandidateFilePath(folder_, 1)));
  EXPECT_FALSE(QFile::exists(CandidateFilePath(folder_, 2)));
}

TEST_F(CandidateCollectionTest, CharactersWithoutLinesAreNamedOnce) {
  // Only "春" and its sound-alikes have lines; "哟" (yo) and "卡" (ka) find none.
  Open({"春眠不觉晓", "春风又绿江"});
  // 哟 appears twice but is listed once. The list follows first appearance, and an empty file is
  // still written for each character without lines.
  const CandidateCollection collected = CollectCandidates(db_, Request(QStringLiteral("哟春卡哟"), {1, 1, 1, 1}));
  EXPECT_EQ(collected.FilesWritten, 4);
  EXPECT_EQ(collected.WithoutLines, (QStringList{QStringLiteral("哟"), QStringLiteral("卡")}));
  EXPECT_TRUE(ReadCandidateFile(folder_, 1).isEmpty());
  EXPECT_FALSE(ReadCandidateFile(folder_, 2).isEmpty());
}

TEST_F(CandidateCollectionTest, DatabaseFailureIsReturned) {
  // Not a poem database: every query fails with the database's reason.
  const QString path = testing_support::NewScratchFolder(QStringLiteral("bad")) + QStringLiteral("/x.db");
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE other (id INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  ASSERT_TRUE(db_.Connect(path, QString(), ConnectMode::ReadOnly));
  // The error text comes from SQLite itself, and files are still written for both characters
  // despite the failed queries.
  const CandidateCollection collected = CollectCandidates(db_, Request(QStringLiteral("春风"), {1, 1}));
  EXPECT_TRUE(collected.DatabaseError.contains(QStringLiteral("no such table")))
      << collected.DatabaseError.toStdString();
  EXPECT_EQ(collected.FilesWritten, 2);
}

}  // namespace
}  // namespace lunavex
