// Record sets on a small database that each test makes itself.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "common/scratch.h"
#include "common/wall_clock.h"
#include "platform/database.h"

using lunavex::ConnectMode;
using lunavex::DatabaseConnection;
using lunavex::RecordSet;
using lunavex::RecordSource;

namespace {

// Runs SQL on a database file of its own, outside the service under test.
void RawExec(const QString& path, const char* sql) {
  // Uses a sqlite3 handle of its own, so fixture setup and outside changes bypass
  // DatabaseConnection; a failed ASSERT on open returns only from this helper.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // sqlite3_free does nothing for a null pointer, so it runs whether or not sqlite3_exec set a
  // message.
  sqlite3_free(error);
  sqlite3_close(db);
}

// wuyan has three rows of five cells, each a character followed by a tag between bars; notes holds
// near-miss pairs (a_b and axb, it's and its, wildcards and quotes) so a literal match can be told
// from a pattern match, and AUTOINCREMENT keeps ids from being reused; other has no declared key.
constexpr const char* kFixture = R"sql(
CREATE TABLE wuyan (id INTEGER PRIMARY KEY, "诗句的字1" TEXT, "诗句的字2" TEXT, "诗句的字3" TEXT,
                    "诗句的字4" TEXT, "诗句的字5" TEXT);
INSERT INTO wuyan VALUES (1, '床|chuang|', '前|qian|', '明|ming|', '月|yue|', '光|guang|');
INSERT INTO wuyan VALUES (2, '疑|yi|', '是|shi|', '地|di|', '上|shang|', '霜|shuang|');
INSERT INTO wuyan VALUES (3, '举|ju|', '头|tou|', '望|wang|', '明|ming|', '月|yue|');
CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT,
                    stamp DATETIME DEFAULT (datetime('now','localtime')), count INTEGER DEFAULT 0);
INSERT INTO notes (body) VALUES ('100%'), ('1000'), ('a_b'), ('axb'), ('it''s'), ('its'),
                                ('say "hi"'), ('say hi');
CREATE TABLE other (k TEXT, v TEXT);
INSERT INTO other VALUES ('a', 'b');
)sql";

// Each test gets a fresh database file and an open read-write connection; the error reporter
// collects messages under a mutex because reports can come from worker threads.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing_support::NewScratchFolder("db");
    path = folder + "/fixture.db";
    RawExec(path, kFixture);
    lunavex::SetDatabaseErrorReporter([this](const QString& message) {
      std::lock_guard<std::mutex> lock(reportsMutex);
      reports.push_back(message);
    });
    ASSERT_TRUE(connection.Connect(path, QString()));
  }
  // The reporter captures this, so it is cleared before the fixture object goes away.
  void TearDown() override { lunavex::SetDatabaseErrorReporter({}); }

  // Returns a copy taken under the lock, so callers never touch the live vector.
  std::vector<QString> Reports() {
    std::lock_guard<std::mutex> lock(reportsMutex);
    return reports;
  }

  QString folder, path;
  DatabaseConnection connection;
  std::mutex reportsMutex;
  std::vector<QString> reports;
};

// Joins the text before the first bar of fields 1 to length; row 1 gives its five leading
// characters.
QString LineOf(const RecordSet& rs, int length) {
  QString line;
  for (int i = 1; i <= length; ++i) line += rs.ReadText(QStringLiteral("诗句的字%1").arg(i)).section('|', 0, 0);
  return line;
}

TEST_F(DatabaseTest, OpenByTableGivesEveryRowInOrderWithExactCount) {
  RecordSet rs;
  rs.Bind(connection);
  ASSERT_TRUE(rs.Open("wuyan", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 3);
  QStringList lines;
  std::vector<qint64> ids;
  while (!rs.Eof()) {
    lines << LineOf(rs, 5);
    ids.push_back(rs.ReadInteger("id"));
    // Fields the table does not have read as empty text, not as errors.
    EXPECT_EQ(rs.ReadText("诗句的字6"), QString());
    EXPECT_EQ(rs.ReadText("诗句的字7"), QString());
    rs.MoveNext();
  }
  EXPECT_EQ(lines, QStringList({"床前明月光", "疑是地上霜", "举头望明月"}));
  EXPECT_EQ(ids, (std::vector<qint64>{1, 2, 3}));
  // Past the last row every field is empty, and moving on stays there.
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.ReadText("诗句的字1"), QString());
  EXPECT_EQ(rs.ReadInteger("id"), 0);
  EXPECT_FALSE(rs.ReadDateTime("id").isValid());
  rs.Close();
  // Close resets the count to zero.
  EXPECT_EQ(rs.RecordCount(), 0);
  // None of the reads above, missing fields included, produced a report.
  EXPECT_TRUE(Reports().empty());
}

TEST_F(DatabaseTest, FieldNamesAreCaseInsensitiveAndCellsKeepTheirText) {
  RecordSet rs;
  rs.Bind(connection);
  // The query selects ID but the test reads id, so lookup ignores case; the 2 is bound to the
  // placeholder.
  ASSERT_TRUE(rs.Open("SELECT ID, \"诗句的字1\" FROM wuyan WHERE id = ?", RecordSource::SqlText, {2}));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.ReadInteger("id"), 2);
  EXPECT_EQ(rs.ReadText("诗句的字1"), "疑|yi|");
  EXPECT_EQ(rs.ReadText("诗句的字2"), QString());  // not selected
}

TEST_F(DatabaseTest, ReadsByPlaceGiveWhatReadsByNameGive) {
  RecordSet rs;
  rs.Bind(connection);
  ASSERT_TRUE(
      rs.Open("SELECT \"诗句的字2\", NULL AS empty_cell, id FROM wuyan ORDER BY id DESC", RecordSource::SqlText));
  // FieldIndex gives a column's place from 0, matched without regard to case, and -1 for a name
  // not selected.
  EXPECT_EQ(rs.FieldIndex("诗句的字2"), 0);
  EXPECT_EQ(rs.FieldIndex("EMPTY_CELL"), 1);
  EXPECT_EQ(rs.FieldIndex("Id"), 2);
  EXPECT_EQ(rs.FieldIndex("诗句的字1"), -1);
  QStringList cells;
  for (; !rs.Eof(); rs.MoveNext()) {
    for (const QString& name : {QStringLiteral("诗句的字2"), QStringLiteral("empty_cell"), QStringLiteral("id")}) {
      const int place = rs.FieldIndex(name);
      EXPECT_EQ(rs.ReadText(place), rs.ReadText(name));
      EXPECT_EQ(QString::fromUtf8(rs.ReadUtf8(place)), rs.ReadText(name));
    }
    // A SQL NULL read by place gives a null byte array.
    EXPECT_TRUE(rs.ReadUtf8(1).isNull());
    // With three columns, -1 and 3 are out of range and read as null text and empty bytes.
    for (const int missing : {-1, 3}) {
      EXPECT_TRUE(rs.ReadText(missing).isNull());
      EXPECT_TRUE(rs.ReadUtf8(missing).isEmpty());
    }
    // ORDER BY id DESC makes rows arrive as 3, 2, 1.
    cells << QString::fromUtf8(rs.ReadUtf8(0)) + QString::fromUtf8(rs.ReadUtf8(2));
  }
  EXPECT_EQ(cells, QStringList({"头|tou|3", "是|shi|2", "前|qian|1"}));
  EXPECT_TRUE(rs.ReadUtf8(0).isEmpty());  // past the last row
  EXPECT_TRUE(rs.ReadText(0).isNull());
}

TEST_F(DatabaseTest, BoundValuesAreMatchedLiterally) {
  struct Case {
    QString value;
    QStringList expected;
  };
  // Values are bound, so % and _ are not wildcards, quotes need no escaping, and the injection
  // text matches no row.
  const std::vector<Case> cases = {
      {"100%", {"100%"}},   {"a_b", {"a_b"}}, {"it's", {"it's"}}, {"say \"hi\"", {"say \"hi\""}},
      {"x' OR '1'='1", {}}, {"%", {}},
  };
  for (const Case& c : cases) {
    RecordSet rs;
    rs.Bind(connection);
    ASSERT_TRUE(rs.Open("SELECT body FROM notes WHERE body = ? ORDER BY id", RecordSource::SqlText, {c.value}))
        << c.value.toStdString();
    QStringList found;
    for (; !rs.Eof(); rs.MoveNext()) found << rs.ReadText("body");
    EXPECT_EQ(found, c.expected) << c.value.toStdString();
  }
  // In a LIKE pattern with an escape character, wildcards in the value are literal.
  RecordSet rs;
  rs.Bind(connection);
  // The pattern reaches SQLite as %\_%; the backslash escapes the underscore, so a_b matches and
  // axb does not.
  ASSERT_TRUE(
      rs.Open("SELECT body FROM notes WHERE body LIKE ? ESCAPE '\\' ORDER BY id", RecordSource::SqlText, {"%\\_%"}));
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.ReadText("body"), "a_b");
}

TEST_F(DatabaseTest, TableNamesAreCheckedAndStackedStatementsRefused) {
  RecordSet rs;
  rs.Bind(connection);
  // Refused in turn: a table name with a quote and a stacked DROP, stacked statements, a
  // placeholder with no value, and a double-quoted name that is no column, which SQLite would
  // otherwise read as a string.
  EXPECT_FALSE(rs.Open("wuyan\"; DROP TABLE other; --", RecordSource::TableName));
  EXPECT_FALSE(rs.Open("SELECT 1; DROP TABLE other", RecordSource::SqlText));
  EXPECT_FALSE(rs.Open("SELECT * FROM wuyan WHERE id = ?", RecordSource::SqlText, {}));  // value missing
  EXPECT_FALSE(
      rs.Open("SELECT * FROM wuyan WHERE \"诗句的字6\" = ?", RecordSource::SqlText, {"x"}));  // no text literal
  EXPECT_FALSE(rs.IsOpen());
  // Each refused open reported once.
  EXPECT_EQ(Reports().size(), 4u);
  // other still has its row, so the stacked DROP never ran.
  ASSERT_TRUE(rs.Open("other", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 1);
}

// A date-time field reads as the clock reading it holds, also one that the
// local zone skips (spring forward) or shows twice (fall back).
TEST_F(DatabaseTest, DateTimesReadAsTheClockReadingTheyHold) {
  // Each text is bound as a string and read back through ReadDateTime; an empty read means an
  // invalid date-time.
  const struct {
    const char* text;
    const char* read;  // "yyyy-MM-dd HH:mm:ss", or "" for no date-time
  } cases[] = {
      {"2017-07-31 09:05:03", "2017-07-31 09:05:03"},
      {"2026-03-08 02:30:00", "2026-03-08 02:30:00"},
      {"2026-03-08 02:00", "2026-03-08 02:00:00"},
      {"2026-11-01 01:30:00", "2026-11-01 01:30:00"},
      {"2017-07-31T09:05:03", "2017-07-31 09:05:03"},
      {"2026-03-08T02:59:59.500", "2026-03-08 02:59:59"},
      {" 2017-07-31 ", "2017-07-31 00:00:00"},
      {"2017-02-30 09:05:03", ""},
      {"2017-07-31 24:00:00", ""},
      {"2017-07-31 09:05:0x", ""},
      {"2017-07-31 09:05:03x", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    RecordSet rs;
    rs.Bind(connection);
    ASSERT_TRUE(rs.Open("SELECT ?1 AS stamp", RecordSource::SqlText, {QString::fromLatin1(c.text)})) << c.text;
    const QDateTime read = rs.ReadDateTime("stamp");
    // Comparing formatted text means a time in a skipped or repeated local hour must come back
    // with the same clock digits.
    EXPECT_EQ(read.isValid() ? read.toString("yyyy-MM-dd HH:mm:ss") : QString(), QString::fromLatin1(c.read)) << c.text;
  }
}

TEST_F(DatabaseTest, AddNewByTableFillsDefaultsAndKeepsIdsGrowing) {
  // WallClockNow values taken before and after the insert bracket the stamp that the column
  // default writes.
  const QString before = testing_support::WallClockNow(-2);
  RecordSet rs;
  rs.Bind(connection);
  ASSERT_TRUE(rs.Open("notes", RecordSource::TableName));
  ASSERT_EQ(rs.RecordCount(), 8);
  // AddNew, WriteField and Update insert a row; the record set then shows it with the defaults
  // filled and the new id, 9.
  rs.AddNew();
  rs.WriteField("body", "新的诗");
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.RecordCount(), 9);
  EXPECT_EQ(rs.ReadInteger("id"), 9);
  EXPECT_EQ(rs.ReadText("body"), "新的诗");
  EXPECT_EQ(rs.ReadInteger("count"), 0);
  // Local wall-clock text: compared as text, since a moment read back from
  // it is an hour off in the repeated hour of a fall-back.
  const QString stamp = rs.ReadText("stamp");
  EXPECT_TRUE(stamp >= before && stamp <= testing_support::WallClockNow(2)) << stamp.toStdString();
  EXPECT_EQ(testing_support::WallClock(rs.ReadDateTime("stamp")), stamp);
  rs.Close();

  // Emptying the table does not reuse ids.
  ASSERT_TRUE(rs.Open("DELETE FROM notes", RecordSource::SqlText));
  EXPECT_EQ(rs.RecordCount(), 0);
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.Update());
  rs.Close();
  ASSERT_TRUE(rs.Open("notes", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 0);
  rs.AddNew();
  ASSERT_TRUE(rs.Update());
  // AUTOINCREMENT gives 10 after the 9 that was deleted, not 1.
  EXPECT_EQ(rs.ReadInteger("id"), 10);
  EXPECT_EQ(rs.ReadText("body"), QString());
  EXPECT_TRUE(Reports().empty());
}

TEST_F(DatabaseTest, WriteFieldOnOneSelectedRowStoresIt) {
  RecordSet rs;
  rs.Bind(connection);
  // One row, id 3, is selected with SELECT *; the write and Update change just that row, quotes
  // included.
  ASSERT_TRUE(rs.Open("SELECT * FROM notes WHERE id = ?", RecordSource::SqlText, {3}));
  rs.WriteField("body", "改过的 'text' \"x\"");
  ASSERT_TRUE(rs.Update());
  EXPECT_EQ(rs.ReadText("body"), "改过的 'text' \"x\"");
  rs.Close();

  RecordSet check;
  check.Bind(connection);
  ASSERT_TRUE(check.Open("SELECT body FROM notes ORDER BY id", RecordSource::SqlText));
  QStringList bodies;
  for (; !check.Eof(); check.MoveNext()) bodies << check.ReadText("body");
  // Only the third body differs from the fixture.
  EXPECT_EQ(bodies, QStringList({"100%", "1000", "改过的 'text' \"x\"", "axb", "it's", "its", "say \"hi\"", "say hi"}));
}

TEST_F(DatabaseTest, RowsWithoutOneTableAndKeyCannotBeChanged) {
  RecordSet rs;
  rs.Bind(connection);
  // A grouped result, a table without a declared key and a join each have no single table and key,
  // so Update fails and reports once each.
  for (const char* sql : {"SELECT body, count(*) AS n FROM notes GROUP BY body", "SELECT k, v FROM other",
                          "SELECT n.body, w.id FROM notes n JOIN wuyan w ON w.id = n.id"}) {
    ASSERT_TRUE(rs.Open(sql, RecordSource::SqlText)) << sql;
    rs.WriteField("body", "x");
    EXPECT_FALSE(rs.Update()) << sql;
  }
  EXPECT_EQ(Reports().size(), 3u);
  rs.Close();
  ASSERT_TRUE(rs.Open("SELECT count(*) AS n FROM notes WHERE body = 'x'", RecordSource::SqlText));
  // No failed Update stored anything.
  EXPECT_EQ(rs.ReadInteger("n"), 0);
}

TEST_F(DatabaseTest, FailedOpenReportsTheDatabaseMessage) {
  RecordSet rs;
  rs.Bind(connection);
  EXPECT_FALSE(rs.Open("SELEC * FROM wuyan", RecordSource::SqlText));
  EXPECT_FALSE(rs.Open("nosuch", RecordSource::TableName));
  EXPECT_FALSE(rs.Open("SELECT * FROM nosuch", RecordSource::SqlText));
  const auto messages = Reports();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[0].contains("syntax error")) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains("no such table")) << messages[1].toStdString();
  EXPECT_TRUE(messages[2].contains("no such table: nosuch")) << messages[2].toStdString();
  // LastError holds the message from the most recent failure.
  EXPECT_EQ(rs.LastError(), messages[2]);
  // Quiet mode stops the report, but the open still fails.
  rs.SetQuiet(true);
  EXPECT_FALSE(rs.Open("SELECT * FROM nosuch", RecordSource::SqlText));
  EXPECT_EQ(Reports().size(), 3u);
}

TEST_F(DatabaseTest, MissingOrCorruptFilesFailToConnectAndAreReportedOnce) {
  QFile junk(folder + "/junk.db");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // 8192 bytes of x lack the SQLite header, so the connect gives "not a database"; the third case
  // connects to the folder itself.
  junk.write(QByteArray(8192, 'x'));
  junk.close();
  struct Case {
    QString path;
    QString message;
  };
  for (const Case& c : {Case{folder + "/missing.db", "unable to open"}, Case{folder + "/junk.db", "not a database"},
                        Case{folder, "unable to open"}}) {
    reports.clear();
    DatabaseConnection bad;
    EXPECT_FALSE(bad.Connect(c.path, "secret"));
    EXPECT_FALSE(bad.Connected());
    EXPECT_TRUE(bad.LastError().contains(c.message)) << bad.LastError().toStdString();
    RecordSet rs;
    rs.Bind(bad);
    EXPECT_FALSE(rs.Open("wuyan", RecordSource::TableName));
    EXPECT_FALSE(rs.Open("SELECT 1", RecordSource::SqlText));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.ReadText("id"), QString());
    const auto messages = Reports();
    // Only the failed connect reports; the opens on the unconnected record set fail without
    // another report.
    ASSERT_EQ(messages.size(), 1u) << c.path.toStdString();
    EXPECT_EQ(messages[0], bad.LastError());
  }
  // A failed connect must not create the file it was given.
  EXPECT_FALSE(QFile::exists(folder + "/missing.db"));
}

TEST_F(DatabaseTest, LockedDatabaseFailsAndWorksOnceReleased) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
  // The EXCLUSIVE transaction, held while the DELETE is pending, blocks this connection, so the
  // open fails with a report that mentions locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM other;", nullptr, nullptr, nullptr), SQLITE_OK);
  RecordSet rs;
  rs.Bind(connection);
  EXPECT_FALSE(rs.Open("wuyan", RecordSource::TableName));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_TRUE(Reports()[0].contains("locked")) << Reports()[0].toStdString();
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // After the rollback the same record set opens and sees every row.
  ASSERT_TRUE(rs.Open("wuyan", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 3);
}

TEST_F(DatabaseTest, ReadOnlyConnectionReadsButDoesNotWrite) {
  DatabaseConnection readOnly;
  ASSERT_TRUE(readOnly.Connect(path, QString(), ConnectMode::ReadOnly));
  RecordSet rs;
  rs.Bind(readOnly);
  ASSERT_TRUE(rs.Open("notes", RecordSource::TableName));
  rs.AddNew();
  rs.WriteField("body", "x");
  // Neither the insert nor the DELETE is allowed on a read-only connection; each reports once.
  EXPECT_FALSE(rs.Update());
  EXPECT_FALSE(rs.Open("DELETE FROM notes", RecordSource::SqlText));
  ASSERT_EQ(Reports().size(), 2u);
  EXPECT_TRUE(Reports()[0].contains("readonly")) << Reports()[0].toStdString();
  ASSERT_TRUE(rs.Open("notes", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 8);
  // Rows that another connection stores later are read from the mapped file.
  RawExec(path, "INSERT INTO notes (body) VALUES ('later'); UPDATE notes SET body = 'changed' WHERE id = 1;");
  ASSERT_TRUE(rs.Open("SELECT body FROM notes ORDER BY id", RecordSource::SqlText));
  ASSERT_EQ(rs.RecordCount(), 9);
  EXPECT_EQ(rs.ReadText("body"), "changed");
}

// Resident kilobytes of the file at path mapped into this process.
qint64 MappedResidentKb(const QString& path) {
  // Reads /proc/self/smaps, and returns -1 where it cannot be opened.
  QFile maps(QStringLiteral("/proc/self/smaps"));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  const QByteArray name = QFile::encodeName(path);
  qint64 kb = 0;
  bool inFile = false;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    // A mapping's line starts with its address range; its fields follow.
    if (line.split(' ').value(0).contains('-')) {
      inFile = line.endsWith(name);
    } else if (inFile && line.startsWith("Rss:")) {
      // A line such as "Rss:   123 kB" yields 123; Rss of every mapping of the file is added up.
      kb += line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
  }
  return kb;
}

TEST_F(DatabaseTest, AScanOfAReadOnlyFileLeavesNoMappedPagesBehind) {
  // About 4 MB of rows, so that the map holds many pages after a scan.
  RawExec(path,
          "CREATE TABLE big (id INTEGER PRIMARY KEY, t TEXT);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
          " INSERT INTO big SELECT i, printf('%0100d', i) FROM n;");
  DatabaseConnection readOnly;
  ASSERT_TRUE(readOnly.Connect(path, QString(), ConnectMode::ReadOnly));
  RecordSet rs;
  rs.Bind(readOnly);
  ASSERT_TRUE(rs.Open("SELECT sum(length(t)) AS n FROM big", RecordSource::SqlText));
  EXPECT_EQ(rs.ReadInteger("n"), 4000000);
  const qint64 afterPlainRead = MappedResidentKb(path);
  // More than 2000 kB resident shows that the plain read went through the mapped file.
  EXPECT_GT(afterPlainRead, 2000) << "the read did not go through the map";

  // With scanning on, the same sum must leave under 100 kB of the file resident.
  rs.SetScanning(true);
  ASSERT_TRUE(rs.Open("SELECT sum(length(t)) AS n FROM big", RecordSource::SqlText));
  EXPECT_EQ(rs.ReadInteger("n"), 4000000);
  EXPECT_LT(MappedResidentKb(path), 100);

  // Later reads map the file again.
  rs.SetScanning(false);
  ASSERT_TRUE(rs.Open("SELECT t FROM big WHERE id = 39999", RecordSource::SqlText));
  EXPECT_EQ(rs.ReadText("t").toInt(), 39999);
  ASSERT_TRUE(rs.Open("SELECT count(t) AS n FROM big", RecordSource::SqlText));
  EXPECT_EQ(rs.ReadInteger("n"), 40000);
  EXPECT_GT(MappedResidentKb(path), 2000);
}

TEST_F(DatabaseTest, LargeResultsAreCountedExactly) {
  RecordSet rs;
  rs.Bind(connection);
  // The 200000 is bound as the upper bound, and RecordCount must give it exactly.
  ASSERT_TRUE(
      rs.Open("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "SELECT i, printf('字%d|zi|', i) AS cell FROM n",
              RecordSource::SqlText, {200000}));
  ASSERT_EQ(rs.RecordCount(), 200000);
  qint64 sum = 0;
  QString last;
  for (; !rs.Eof(); rs.MoveNext()) {
    sum += rs.ReadInteger("i");
    last = rs.ReadText("cell");
  }
  // 1 to n sums to n(n+1)/2, here 20000100000.
  EXPECT_EQ(sum, 200000LL * 200001 / 2);
  EXPECT_EQ(last, "字200000|zi|");
}

// Eight threads share one connection, each making its own record sets for 50 rounds; a failure
// returns early and leaves that thread's count short of 50.
TEST_F(DatabaseTest, RecordSetsOnOneConnectionWorkFromManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> counts(8, -1);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      int total = 0;
      for (int round = 0; round < 50; ++round) {
        RecordSet rs;
        rs.Bind(connection);
        if (t % 2 == 0) {
          // The upper bound is the character just after the bar, so the range takes every cell
          // that starts with that character and a bar; in the fixture only row 3 has one in field
          // 4.
          if (!rs.Open("SELECT * FROM wuyan WHERE \"诗句的字4\" >= ? AND \"诗句的字4\" < ?", RecordSource::SqlText,
                       {"明|", "明}"}))
            return;
          total += rs.RecordCount();
        } else {
          if (!rs.Open("notes", RecordSource::TableName)) return;
          rs.AddNew();
          rs.WriteField("body", QStringLiteral("t%1").arg(t));
          if (!rs.Update()) return;
          total += 1;
        }
      }
      // Each thread writes only its own slot, and the slots are read after every join.
      counts[size_t(t)] = total;
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(counts[size_t(t)], 50) << t;  // one row per query, one per insert
  RecordSet rs;
  rs.Bind(connection);
  ASSERT_TRUE(rs.Open("SELECT count(*) AS n, count(DISTINCT id) AS d FROM notes", RecordSource::SqlText));
  // Four inserting threads times 50 rows, plus the 8 fixture rows, all with distinct ids.
  EXPECT_EQ(rs.ReadInteger("n"), 8 + 4 * 50);
  EXPECT_EQ(rs.ReadInteger("d"), 8 + 4 * 50);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(DatabaseTest, RecordSetOutlivesAClosedConnection) {
  RecordSet rs;
  rs.Bind(connection);
  ASSERT_TRUE(rs.Open("notes", RecordSource::TableName));
  // After the connection closes, an already open record set can still insert a row, but a new open
  // fails.
  connection.Close();
  EXPECT_FALSE(connection.Connected());
  rs.AddNew();
  rs.WriteField("body", "late");
  EXPECT_TRUE(rs.Update());
  rs.Close();
  EXPECT_FALSE(rs.Open("notes", RecordSource::TableName));
}

// Once the reporter is replaced, the old one is not running any more: a
// window that silences it on its way out is not called afterwards.
TEST(DatabaseReporterTest, ReplacingWaitsForTheCallUnderWay) {
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> callDone{false};
  // The reporter signals when it has been entered, then blocks until released.
  lunavex::SetDatabaseErrorReporter([&entered, released, &callDone](const QString&) {
    entered.set_value();
    released.wait();
    callDone = true;
  });
  std::thread worker([] { lunavex::ReportDatabaseError(QStringLiteral("busy")); });
  entered.get_future().wait();

  // doneWhenReplaced records whether the old call had finished by the time
  // SetDatabaseErrorReporter returned.
  std::atomic<bool> doneWhenReplaced{false};
  std::promise<void> replaced;
  std::future<void> replacedFuture = replaced.get_future();
  std::thread window([&] {
    lunavex::SetDatabaseErrorReporter({});
    doneWhenReplaced = callDone.load();
    replaced.set_value();
  });
  // Give a replacement that does not wait the chance to show itself.
  replacedFuture.wait_for(std::chrono::milliseconds(200));
  release.set_value();
  window.join();
  worker.join();
  EXPECT_TRUE(doneWhenReplaced);

  // A reporter may report and replace itself without blocking.
  int calls = 0;
  // The reporter reports again from inside itself and then clears itself; this must not deadlock,
  // the inner report counts as a second call, and nothing runs after it is cleared.
  lunavex::SetDatabaseErrorReporter([&calls](const QString& message) {
    ++calls;
    if (message == QStringLiteral("outer")) lunavex::ReportDatabaseError(QStringLiteral("inner"));
    lunavex::SetDatabaseErrorReporter({});
  });
  lunavex::ReportDatabaseError(QStringLiteral("outer"));
  EXPECT_EQ(calls, 2);
  lunavex::ReportDatabaseError(QStringLiteral("silenced"));
  EXPECT_EQ(calls, 2);
}

}  // namespace
