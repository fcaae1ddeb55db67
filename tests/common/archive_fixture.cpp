/*
 * Builds SQLite archive databases for tests. MakeArchiveDatabase creates a fresh file from the
 * schema in the source tree, ExecOutside runs SQL on a separate connection, and
 * ArchiveDatabaseTest connects its database to a new file before each test.
 */
#include "archive_fixture.h"

#include <QFile>

#include <sqlite3.h>

#include "scratch.h"

namespace testing_support {

QString MakeArchiveDatabase() {
  const QString path = NewScratchFolder(QStringLiteral("archive")) + QStringLiteral("/自定义数据.db");
  QFile schema(SourceDir() + QStringLiteral("/data/custom/archive_table.sql"));
  // EXPECT failures do not stop the function, so a path is returned even when the schema fails to
  // load.
  EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
  const QByteArray sql = schema.readAll();
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return path;
}

bool ExecOutside(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

void ArchiveDatabaseTest::SetUp() {
  path = MakeArchiveDatabase();
  // ASSERT in SetUp ends the test at once if connecting fails.
  ASSERT_TRUE(database.Connect(path, QString()));
}

}  // namespace testing_support
