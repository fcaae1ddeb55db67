/*
 * Builds a SQLite poem database in a new scratch folder with the C API, inside one transaction.
 * For each of the two tables it creates the columns and inserts every line through one prepared
 * statement. It then indexes each column on its first character. Failures are non-fatal test
 * expectations, so the function goes on and still returns the path.
 */
#include "poem_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <utility>

#include <sqlite3.h>

#include "platform/pinyin.h"
#include "scratch.h"

namespace pinyin = lunavex::pinyin;

namespace testing_support {

QString WritePoemDatabase(const QStringList& wuyan, const QStringList& qiyan) {
  const QString path = NewScratchFolder(QStringLiteral("poemdb")) + QStringLiteral("/poem.db");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  auto exec = [db](const QString& sql) {
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql.toStdString() << ": " << sqlite3_errmsg(db);
  };
  exec(QStringLiteral("BEGIN"));
  const std::pair<QString, const QStringList*> tables[] = {{QStringLiteral("wuyan"), &wuyan},
                                                           {QStringLiteral("qiyan"), &qiyan}};
  for (const auto& [table, lines] : tables) {
    const int length = table == QStringLiteral("wuyan") ? 5 : 7;
    // markers starts with one ? for id and gains one per column, for example six in all for wuyan.
    QStringList columns, markers{QStringLiteral("?")};
    for (int i = 1; i <= length; ++i) {
      columns << QStringLiteral("\"诗句的字%1\" TEXT").arg(i);
      markers << QStringLiteral("?");
    }
    exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, %2)").arg(table, columns.join(u',')));
    sqlite3_stmt* insert = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, markers.join(u',')).toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), SQLITE_OK);
    for (int row = 0; row < lines->size(); ++row) {
      const QString& line = lines->at(row);
      EXPECT_EQ(line.size(), length) << line.toStdString();
      sqlite3_bind_int(insert, 1, row + 1);
      for (int i = 0; i < length; ++i) {
        const QString c = line.mid(i, 1);
        // Each cell is the character, a bar, its pinyin from the service and a closing bar.
        // Parameter i + 2 is used because 1 is the id.
        const QByteArray cell = (c + u'|' + pinyin::GetPinyin(c, 1) + u'|').toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because cell is destroyed
        // at the end of each pass.
        sqlite3_bind_text(insert, i + 2, cell.constData(), int(cell.size()), SQLITE_TRANSIENT);
      }
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    for (int i = 1; i <= length; ++i) {
      exec(QStringLiteral("CREATE INDEX \"%1_%2\" ON %1(substr(\"诗句的字%2\", 1, 1))").arg(table).arg(i));
    }
  }
  exec(QStringLiteral("COMMIT"));
  sqlite3_close(db);
  return path;
}

}  // namespace testing_support
