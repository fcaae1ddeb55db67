#pragma once
// A custom data database with the archive table, made from the table's
// schema in data/, in a scratch folder of its own.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include "common/scratch.h"
#include "platform/database.h"

namespace lunavex::testing_archive {

inline QString MakeArchiveDatabase() {
  const QString path = testing_support::NewScratchFolder(QStringLiteral("archive")) + QStringLiteral("/自定义数据.db");
  QFile schema(testing_support::SourceDir() + QStringLiteral("/data/custom/archive_table.sql"));
  EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
  const QByteArray sql = schema.readAll();
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return path;
}

// Runs SQL on a connection of its own (another "program"); false on failure.
inline bool ExecOutside(const QString& path, const char* sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

class ArchiveDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = MakeArchiveDatabase();
    ASSERT_TRUE(database.Connect(path, QString()));
  }

  QString path;
  DatabaseConnection database;
};

}  // namespace lunavex::testing_archive
