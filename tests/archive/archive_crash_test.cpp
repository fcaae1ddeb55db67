// A writer killed in the middle of its work loses no row stored before.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <csignal>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "archive/archive_store.h"
#include "common/archive_fixture.h"

namespace lunavex {
namespace {

using testing_support::MakeArchiveDatabase;

// Reads exactly size bytes, looping over short reads; false on end of file or error, which is what
// a child that died before writing leaves in the pipe.
bool ReadAll(int fd, void* into, size_t size) {
  char* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::read(fd, at, size);
    if (got <= 0) return false;
    at += got;
    size -= size_t(got);
  }
  return true;
}

void Kill(pid_t child) {
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // True only if the child died from the signal; an _exit code would mean it failed on its own
  // before the kill.
  EXPECT_TRUE(WIFSIGNALED(status));
}

// Opens its own connection and returns the first row of the integrity check, the text ok for a
// sound file, or an empty text if nothing could be read. Finalize and close are no-ops on null, so
// they run on every path.
QString IntegrityOf(const QString& path) {
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  sqlite3_stmt* statement = nullptr;
  QString result;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

TEST(ArchiveCrash, AWriterKilledWhileAddingKeepsEveryReportedRow) {
  const QString path = MakeArchiveDatabase();
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    DatabaseConnection own;
    if (!own.Connect(path, QString())) ::_exit(2);
    for (int i = 0;; ++i) {
      const ArchiveResult added = AddArchiveRecord(own, QString::number(i), QString(400, QChar(0x8bd7)), "每句第1字");
      if (!added.Ok) ::_exit(3);
      // An id is written only after its add returned Ok, so every id the parent reads belongs to a
      // committed row.
      if (::write(report[1], &added.Id, sizeof added.Id) != ssize_t(sizeof added.Id)) ::_exit(4);
    }
  }
  ::close(report[1]);
  QList<qint64> reported;
  for (int i = 0; i < 30; ++i) {
    qint64 id = 0;
    ASSERT_TRUE(ReadAll(report[0], &id, sizeof id));
    reported.append(id);
  }
  Kill(child);
  ::close(report[0]);

  EXPECT_EQ(IntegrityOf(path), "ok");
  DatabaseConnection database;
  ASSERT_TRUE(database.Connect(path, QString()));
  QList<ArchiveRecord> rows;
  ASSERT_TRUE(ListArchiveRecords(database, &rows).Ok);
  // The child may have committed more rows after the last id was read, so there can be more rows
  // than reports.
  ASSERT_GE(rows.size(), reported.size());
  for (int i = 0; i < reported.size(); ++i) {
    EXPECT_EQ(rows[i].Id, reported[i]);
    EXPECT_EQ(rows[i].Title, QString::number(i));
    EXPECT_EQ(rows[i].Poem, QString(400, QChar(0x8bd7)));
  }
  // The file still takes rows.
  EXPECT_TRUE(AddArchiveRecord(database, "后", "后 ", "").Ok);
}

TEST(ArchiveCrash, AWriterKilledBeforeItsCommitLeavesTheEarlierRows) {
  const QString path = MakeArchiveDatabase();
  DatabaseConnection database;
  ASSERT_TRUE(database.Connect(path, QString()));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddArchiveRecord(database, QString::number(i), "前 ", "").Ok);
  database.Close();

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) ::_exit(2);
    // A big uncommitted change spills into the file itself: only the
    // journal can undo it.
    sqlite3_exec(db, "PRAGMA cache_size=10", nullptr, nullptr, nullptr);
    // The transaction is left open; with a ten-page cache the delete and the 3000 new rows of 500
    // characters are pushed into the file itself before any commit.
    if (sqlite3_exec(db,
                     "BEGIN; DELETE FROM \"table诗词存档\";"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                     "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\") SELECT i, printf('%.500c', 'x') FROM n;",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
      ::_exit(3);
    }
    const char done = 1;
    if (::write(ready[1], &done, 1) != 1) ::_exit(4);
    // Waits with the transaction open until it is killed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 0;
  ASSERT_TRUE(ReadAll(ready[0], &done, 1));
  ::close(ready[0]);
  // The journal must be there at the kill, so the next open rolls the spilled pages back from it.
  EXPECT_TRUE(QFileInfo::exists(path + "-journal"));
  Kill(child);

  EXPECT_EQ(IntegrityOf(path), "ok");
  ASSERT_TRUE(database.Connect(path, QString()));
  QList<ArchiveRecord> rows;
  ASSERT_TRUE(ListArchiveRecords(database, &rows).Ok);
  // Only the five committed rows remain; neither the delete nor any of the 3000 inserted rows
  // survives.
  ASSERT_EQ(rows.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[i].Title, QString::number(i));
}

}  // namespace
}  // namespace lunavex
