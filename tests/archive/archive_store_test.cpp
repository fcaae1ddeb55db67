// The archive store on a fixture database: round trip, bound values, the
// texts of failures, locked files and the change notification.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include "archive/archive_store.h"
#include "archive/archive_texts.h"
#include "common/archive_fixture.h"
#include "common/scratch.h"
#include "common/wall_clock.h"

namespace lunavex {
namespace {

using testing_support::ArchiveDatabaseTest;
using testing_support::ExecOutside;

// Lists every row and marks the test failed, without stopping it, if the listing fails.
QList<ArchiveRecord> All(DatabaseConnection& database) {
  QList<ArchiveRecord> rows;
  EXPECT_TRUE(ListArchiveRecords(database, &rows).Ok);
  return rows;
}

// One value of the file read by another connection, as text ("" for none).
QString Outside(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  QString value;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_stmt* statement = nullptr;
  // Only the first column of the first row is read; a null column or a failed step leaves the text
  // empty.
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
    value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

class ChangeCounter {
 public:
  ChangeCounter() {
    // The lambda captures this, so the destructor's disconnect is needed: a change announced after
    // the counter is gone would otherwise write to freed memory.
    connection_ = QObject::connect(&ArchiveChanges(), &ArchiveNotifier::Changed, [this] { ++count; });
  }
  ~ChangeCounter() { QObject::disconnect(connection_); }
  int count = 0;

 private:
  QMetaObject::Connection connection_;
};

using ArchiveStoreTest = ArchiveDatabaseTest;

TEST_F(ArchiveStoreTest, RoundTripKeepsBothPoemFormsAndGrowsIdsAfterClear) {
  // Stamps are local wall-clock text, compared as such (see wall_clock.h).
  const QString before = testing_support::WallClockNow(-1);
  const ArchiveResult first = AddArchiveRecord(database, "我爱小丽", "我见青山多妩媚 爱花常向雨中看 ", "每句第1字");
  // The same poem once with spaces and once with CRLF line ends; both are stored as passed, not
  // normalised.
  const ArchiveResult second =
      AddArchiveRecord(database, "我爱小丽", "我见青山多妩媚\r\n爱花常向雨中看\r\n", QString());
  const QString after = testing_support::WallClockNow(1);
  ASSERT_TRUE(first.Ok) << first.ErrorText.toStdString();
  ASSERT_TRUE(second.Ok) << second.ErrorText.toStdString();
  EXPECT_GT(second.Id, first.Id);

  QList<ArchiveRecord> rows = All(database);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Id, first.Id);
  EXPECT_EQ(rows[0].Title, "我爱小丽");
  EXPECT_EQ(rows[0].Poem, "我见青山多妩媚 爱花常向雨中看 ");
  EXPECT_EQ(rows[0].Mode, "每句第1字");
  EXPECT_EQ(rows[1].Poem, "我见青山多妩媚\r\n爱花常向雨中看\r\n");
  // An empty mode reads back empty, not as a default text.
  EXPECT_EQ(rows[1].Mode, "");
  for (const ArchiveRecord& row : rows) {
    EXPECT_TRUE(row.SavedAt.isValid());
    EXPECT_GE(testing_support::WallClock(row.SavedAt), before);
    EXPECT_LE(testing_support::WallClock(row.SavedAt), after);
  }
  // The empty mode is an empty text, not a missing value.
  EXPECT_EQ(Outside(path, "SELECT typeof(AAAAAA) FROM \"table诗词存档\" ORDER BY id DESC LIMIT 1"), "text");

  // Only the given row's poem changes; the other row is checked untouched below.
  ASSERT_TRUE(ChangeArchivePoem(database, second.Id, "新的诗 ").Ok);
  rows = All(database);
  EXPECT_EQ(rows[1].Poem, "新的诗 ");
  EXPECT_EQ(rows[0].Poem, "我见青山多妩媚 爱花常向雨中看 ");

  const ArchiveResult deleted = DeleteArchiveRecord(database, first.Id);
  ASSERT_TRUE(deleted.Ok);
  // Rows is the number of rows the delete removed.
  EXPECT_EQ(deleted.Rows, 1);
  rows = All(database);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Id, second.Id);

  ASSERT_TRUE(ClearArchive(database).Ok);
  EXPECT_TRUE(All(database).isEmpty());
  const ArchiveResult third = AddArchiveRecord(database, "张", "诗 ", "");
  ASSERT_TRUE(third.Ok);
  // Ids are not reused after a clear: the new row's id is above any earlier one.
  EXPECT_GT(third.Id, second.Id);
  EXPECT_EQ(All(database).size(), 1);
}

TEST_F(ArchiveStoreTest, IdenticalPoemsGetRowsOfTheirOwn) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddArchiveRecord(database, "同", "同一首 ", "").Ok);
  // Nothing makes stored poems unique.
  EXPECT_EQ(All(database).size(), 3);
}

TEST_F(ArchiveStoreTest, TextsAreStoredExactlyAsPassedWhateverTheyHold) {
  const QString longTitle = QString(200, QChar(0x7231));  // 200 x 爱, four times the declared size
  const struct {
    QString title, poem, mode;
  } cases[] = {
      {QString(50, QChar(0x6211)), "五十字 ", QString(50, QChar('m'))},
      {QString(51, QChar(0x6211)), "五十一字 ", QString(51, QChar('m'))},
      {longTitle, "长 ", longTitle},
      {"'); DROP TABLE \"table诗词存档\"; --", "a'b\"c ", "x' OR '1'='1"},
      {"  空格  ", "  前后有空格  ", " "},
      {"", "", ""},
  };
  // Quotes and SQL words come back unchanged and the table survives, which holds only when the
  // texts are bound as values rather than written into the statement.
  for (const auto& c : cases) ASSERT_TRUE(AddArchiveRecord(database, c.title, c.poem, c.mode).Ok);
  const QList<ArchiveRecord> rows = All(database);
  // Rows come back in the order they were added, so row i matches case i, including the all-empty
  // one.
  ASSERT_EQ(rows.size(), int(std::size(cases)));
  for (int i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Title, cases[i].title) << i;
    EXPECT_EQ(rows[i].Poem, cases[i].poem) << i;
    EXPECT_EQ(rows[i].Mode, cases[i].mode) << i;
  }
}

TEST_F(ArchiveStoreTest, ChangeOfAMissingRowFailsAndDeleteOfOneTouchesNothing) {
  const ArchiveResult kept = AddArchiveRecord(database, "留", "留下 ", "");
  ASSERT_TRUE(kept.Ok);
  // An id 100 above the only row names no row, so the change has nothing to update and fails.
  const ArchiveResult changed = ChangeArchivePoem(database, kept.Id + 100, "不存在 ");
  EXPECT_FALSE(changed.Ok);
  EXPECT_TRUE(changed.ErrorText.startsWith("没能修改这首藏头诗。")) << changed.ErrorText.toStdString();
  EXPECT_TRUE(changed.ErrorText.contains("已不在存档中"));

  const ArchiveResult deleted = DeleteArchiveRecord(database, kept.Id + 100);
  // Unlike the change, deleting a missing row is a success that removed 0 rows.
  EXPECT_TRUE(deleted.Ok);
  EXPECT_EQ(deleted.Rows, 0);
  const QList<ArchiveRecord> rows = All(database);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Poem, "留下 ");
}

TEST_F(ArchiveStoreTest, FailuresCarryTheirTextAndAreNeverSuccess) {
  ASSERT_TRUE(AddArchiveRecord(database, "甲", "甲 ", "").Ok);
  // Dropping the table through another connection makes every later statement on this connection
  // fail.
  ASSERT_TRUE(ExecOutside(path, "DROP TABLE \"table诗词存档\""));
  // The calls run as the array is built, in the listed order, each paired with the first sentence
  // its error text must begin with.
  const struct {
    ArchiveResult result;
    const char* first;
  } cases[] = {
      {AddArchiveRecord(database, "乙", "乙 ", ""), "没能加入诗词存档。"},
      {ChangeArchivePoem(database, 1, "丙 "), "没能修改这首藏头诗。"},
      {DeleteArchiveRecord(database, 1), "没能删除这首藏头诗。"},
      {ClearArchive(database), "没能清空诗词存档。"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.result.Ok) << c.first;
    EXPECT_TRUE(c.result.ErrorText.startsWith(QString::fromUtf8(c.first))) << c.result.ErrorText.toStdString();
    EXPECT_TRUE(c.result.ErrorText.contains("table诗词存档")) << c.result.ErrorText.toStdString();
  }
  QList<ArchiveRecord> rows;
  EXPECT_FALSE(ListArchiveRecords(database, &rows).Ok);
}

TEST(ArchiveStoreConnection, AnUnconnectedDatabaseIsReportedAsSuch) {
  DatabaseConnection database;
  // Connect does not create a missing file; it fails and the connection stays unopened.
  EXPECT_FALSE(database.Connect(testing_support::NewScratchFolder("none") + "/missing.db", QString()));
  const ArchiveResult added = AddArchiveRecord(database, "甲", "甲 ", "");
  EXPECT_FALSE(added.Ok);
  EXPECT_TRUE(added.ErrorText.startsWith("没能加入诗词存档。\n存档数据库没有打开")) << added.ErrorText.toStdString();
  EXPECT_TRUE(added.ErrorText.contains("missing.db"));
}

TEST_F(ArchiveStoreTest, ALockedFileGivesAClearMessageAndARetryWorks) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  // An exclusive transaction on another connection keeps this one from writing until it commits.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const ArchiveResult locked = AddArchiveRecord(database, "锁", "锁住 ", "");
  EXPECT_FALSE(locked.Ok);
  EXPECT_TRUE(locked.ErrorText.startsWith("没能加入诗词存档。\n存档数据库正被另一个程序使用，请稍后再试。"))
      << locked.ErrorText.toStdString();
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  const ArchiveResult retried = AddArchiveRecord(database, "锁", "锁住 ", "");
  ASSERT_TRUE(retried.Ok) << retried.ErrorText.toStdString();
  const QList<ArchiveRecord> rows = All(database);
  // The failed add left no row behind; only the retried one is there.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Id, retried.Id);
}

TEST_F(ArchiveStoreTest, WritesAreSynchronousInARollbackJournal) {
  RecordSet pragma;
  pragma.Bind(database);
  ASSERT_TRUE(pragma.Open("PRAGMA synchronous", RecordSource::SqlText));
  EXPECT_EQ(pragma.ReadInteger("synchronous"), 2);  // FULL
  ASSERT_TRUE(pragma.Open("PRAGMA journal_mode", RecordSource::SqlText));
  const QString mode = pragma.ReadText("journal_mode").toLower();
  EXPECT_TRUE(mode == "delete" || mode == "wal") << mode.toStdString();
}

TEST_F(ArchiveStoreTest, EverySuccessfulChangeIsAnnouncedAndNoFailure) {
  ChangeCounter changes;
  const ArchiveResult added = AddArchiveRecord(database, "报", "报 ", "");
  ASSERT_TRUE(added.Ok);
  // Each successful add, change, delete and clear announces once.
  EXPECT_EQ(changes.count, 1);
  ASSERT_TRUE(ChangeArchivePoem(database, added.Id, "报二 ").Ok);
  EXPECT_EQ(changes.count, 2);
  EXPECT_FALSE(ChangeArchivePoem(database, added.Id + 1, "无 ").Ok);
  EXPECT_EQ(changes.count, 2);
  EXPECT_TRUE(DeleteArchiveRecord(database, added.Id + 1).Ok);  // nothing there: nothing changed
  EXPECT_EQ(changes.count, 2);
  ASSERT_TRUE(DeleteArchiveRecord(database, added.Id).Ok);
  EXPECT_EQ(changes.count, 3);
  ASSERT_TRUE(ClearArchive(database).Ok);
  EXPECT_EQ(changes.count, 4);
  database.Close();
  // A closed connection makes the add fail, and failures announce nothing.
  EXPECT_FALSE(AddArchiveRecord(database, "报", "报 ", "").Ok);
  EXPECT_EQ(changes.count, 4);
}

TEST_F(ArchiveStoreTest, ListingByPagesGivesEveryRowOnce) {
  for (int i = 1; i <= 25; ++i) ASSERT_TRUE(AddArchiveRecord(database, QString::number(i), "诗 ", "").Ok);
  QList<ArchiveRecord> paged;
  qint64 after = 0;
  for (;;) {
    const qsizetype before = paged.size();
    // Keyset paging: up to 7 rows with ids above after, appended to paged; 25 rows come as 7, 7,
    // 7, 4 and then an empty page that ends the loop.
    const ArchiveResult page = ListArchiveRecords(database, after, 7, &paged);
    ASSERT_TRUE(page.Ok);
    EXPECT_LE(page.Rows, 7);
    if (page.Rows == 0) break;
    // The next page starts after the last id of this page, found from where this page began in the
    // list.
    after = paged[before + page.Rows - 1].Id;
  }
  ASSERT_EQ(paged.size(), 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(paged[i].Title, QString::number(i + 1));
  int count = 0;
  ASSERT_TRUE(CountArchiveRecords(database, &count).Ok);
  EXPECT_EQ(count, 25);
}

// Stamps as the database writes them and as other programs may have left
// them: each reads as the same wall-clock time, or as none.
TEST_F(ArchiveStoreTest, StampsOfEveryFormReadAsTheirWallClockTime) {
  const struct {
    const char* stamp;
    const char* read;  // "yyyy-MM-dd HH:mm:ss", or "" for no time
  } cases[] = {
      {"2017-07-31 09:05:03", "2017-07-31 09:05:03"},
      {"2017-12-01 23:59:59", "2017-12-01 23:59:59"},
      {"2000-02-29 00:00:00", "2000-02-29 00:00:00"},
      // Skipped by the clocks of some zones (spring forward), shown twice
      // by others (fall back).
      {"2026-03-08 02:30:00", "2026-03-08 02:30:00"},
      {"2026-11-01 01:30:00", "2026-11-01 01:30:00"},
      {"2017-07-31 09:05", "2017-07-31 09:05:00"},
      {"2017-07-31T09:05:03", "2017-07-31 09:05:03"},
      {"2017-07-31 09:05:03.250", "2017-07-31 09:05:03"},
      {"2017-07-31", "2017-07-31 00:00:00"},
      {"2017-02-30 09:05:03", ""},
      {"2017-07-31 24:05:03", ""},
      {"2017-07-31 0a:05:03", ""},
      {"gestern", ""},
      {"", ""},
  };
  // Rejected forms include an impossible day, hour 24, a letter in the hour, a word and the empty
  // text; a date with no time reads as midnight and fractions of a second are dropped.
  for (const auto& c : cases) {
    // Each case starts from an empty table, written from outside so the store's own writes play no
    // part.
    ASSERT_TRUE(ExecOutside(path, "DELETE FROM \"table诗词存档\""));
    const QByteArray insert =
        "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"存档时间\") VALUES ('甲', '" + QByteArray(c.stamp) + "')";
    ASSERT_TRUE(ExecOutside(path, insert.constData())) << c.stamp;
    const QList<ArchiveRecord> rows = All(database);
    ASSERT_EQ(rows.size(), 1) << c.stamp;
    // An invalid time becomes an empty text, to match the empty expected value.
    const QString read = rows[0].SavedAt.isValid() ? rows[0].SavedAt.toString("yyyy-MM-dd HH:mm:ss") : QString();
    EXPECT_EQ(read, QString::fromUtf8(c.read)) << c.stamp;
    // The list shows the stamp to the minute.
    EXPECT_EQ(MakeArchiveListRow(rows[0], 1).Time, QString::fromUtf8(c.read).left(16)) << c.stamp;
  }
}

}  // namespace
}  // namespace lunavex
