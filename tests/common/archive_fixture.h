#pragma once
// A custom data database with the archive table, made from the table's
// schema in data/, in a scratch folder of its own.
#include <gtest/gtest.h>

#include <QString>

#include "platform/database.h"

namespace testing_support {

// The new database's path.
QString MakeArchiveDatabase();

// Runs SQL on a connection of its own (another "program"); false on failure.
bool ExecOutside(const QString& path, const char* sql);

class ArchiveDatabaseTest : public testing::Test {
 protected:
  void SetUp() override;

  QString path;
  lunavex::DatabaseConnection database;
};

}  // namespace testing_support
