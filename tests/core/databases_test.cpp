// Writing out and opening the two databases, and the carried images.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "common/scratch.h"
#include "common/small_disk.h"
#include "common/wall_clock.h"
#include "core/database_images.h"
#include "core/databases.h"
#include "core/globals.h"
#include "platform/checked_file.h"
#include "platform/pinyin.h"

namespace lunavex {
namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // A missing or unreadable file reads as empty, which never equals a real image.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // An ASSERT here returns only from this helper; the failure is still recorded for the test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The bytes of a database made from SQL text.
QByteArray DatabaseBytes(const char* sql) {
  // Each image gets its own scratch folder, so two images never share a file.
  const QString path = testing_support::NewScratchFolder("image") + "/image.db";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // The connection is closed before reading, so the bytes are the finished file.
  sqlite3_close(db);
  return ReadFile(path);
}

const QByteArray& SmallPoemImage() {
  // Made once per process and shared by every test: one wuyan row and an empty qiyan table.
  static const QByteArray image = DatabaseBytes(R"sql(
    CREATE TABLE wuyan (id INTEGER PRIMARY KEY, "诗句的字1" TEXT, "诗句的字2" TEXT, "诗句的字3" TEXT,
                        "诗句的字4" TEXT, "诗句的字5" TEXT);
    INSERT INTO wuyan VALUES (1, '床|chuang|', '前|qian|', '明|ming|', '月|yue|', '光|guang|');
    CREATE TABLE qiyan (id INTEGER PRIMARY KEY, "诗句的字1" TEXT, "诗句的字2" TEXT, "诗句的字3" TEXT,
                        "诗句的字4" TEXT, "诗句的字5" TEXT, "诗句的字6" TEXT, "诗句的字7" TEXT);)sql");
  return image;
}

class DatabasesTest : public ::testing::Test {
 protected:
  // PoemDatabase() and CustomDataDatabase() live for the whole process. Closing both here and in
  // TearDown keeps a connection from a previous test out of this one. Each test points the global
  // paths into a new folder of its own.
  void SetUp() override {
    folder = testing_support::NewScratchFolder("data");
    poemPath = folder + "/藏头诗数据库.db";
    customPath = folder + "/自定义数据.db";
    Globals().PoemDatabasePath = poemPath;
    Globals().CustomDatabasePath = customPath;
    CloseBoth();
    // The lock lets the reporter be called from any thread.
    SetDatabaseErrorReporter([this](const QString& message) {
      std::lock_guard<std::mutex> lock(mutex);
      reports.push_back(message);
    });
  }
  void TearDown() override {
    CloseBoth();
    // The reporter is reset because the lambda captures this and must not outlive the fixture.
    SetDatabaseErrorReporter({});
  }
  static void CloseBoth() {
    PoemDatabase().Close();
    CustomDataDatabase().Close();
  }

  // Small images; counts how often each is asked for.
  DatabaseImages SmallImages() {
    // Each call makes new lambdas, but they all add to the fixture's counters. The counters
    // therefore total over every PrepareDatabases call in a test, which shows whether an existing
    // file made the image unnecessary.
    return {[this] {
              ++poemImageCalls;
              return SmallPoemImage();
            },
            [this] {
              ++customImageCalls;
              return BuiltInCustomDataImage();
            }};
  }

  // Adds an archive row through the record set and gives its id.
  static qint64 AddArchiveRow(const QString& title) {
    RecordSet rs;
    rs.Bind(CustomDataDatabase());
    // Returns -1 when the table cannot be opened or the row cannot be stored, so a database
    // without a connection shows as -1.
    if (!rs.Open("table诗词存档", RecordSource::TableName)) return -1;
    rs.AddNew();
    rs.WriteField("藏头标题", title);
    rs.WriteField("藏头诗", "床前明月光 ");
    rs.WriteField("AAAAAA", "每句第1字");
    if (!rs.Update()) return -1;
    // The id is read after Update, so it is the one the database assigned.
    return rs.ReadInteger("id");
  }

  static int ArchiveRowCount() {
    RecordSet rs;
    rs.Bind(CustomDataDatabase());
    return rs.Open("SELECT * FROM table诗词存档 ORDER BY id ASC", RecordSource::SqlText) ? rs.RecordCount() : -1;
  }

  QString folder, poemPath, customPath;
  int poemImageCalls = 0, customImageCalls = 0;
  std::mutex mutex;
  std::vector<QString> reports;
};

TEST_F(DatabasesTest, FirstStartWritesTheCarriedImagesByteForByteAndOpensThem) {
  // With no images given, PrepareDatabases writes the built-in ones; these are the full-size
  // images.
  PrepareDatabases();
  const QByteArray poem = BuiltInPoemDatabaseImage();
  const QByteArray custom = BuiltInCustomDataImage();
  EXPECT_EQ(ReadFile(poemPath), poem);
  EXPECT_EQ(ReadFile(customPath), custom);
  // The embedded images are the ones the build made.
  const QString built = testing_support::BinaryDir() + "/generated/databases/";
  EXPECT_EQ(poem, ReadFile(built + "poem.db"));
  EXPECT_EQ(custom, ReadFile(built + "custom.db"));
  // Rollback-journal files: the whole database is in the one file.
  for (const QByteArray& image : {poem, custom}) {
    ASSERT_GT(image.size(), 100);
    EXPECT_TRUE(image.startsWith("SQLite format 3"));
    // Bytes 18 and 19 of the SQLite header are the write and read format versions. The value 1
    // means rollback journal and 2 means WAL.
    EXPECT_EQ(image[18], 1);
    EXPECT_EQ(image[19], 1);
  }
  EXPECT_TRUE(PoemDatabase().Connected());
  EXPECT_TRUE(CustomDataDatabase().Connected());
  EXPECT_FALSE(QFile::exists(poemPath + ".part"));
  EXPECT_FALSE(QFile::exists(customPath + ".part"));
  EXPECT_EQ(ArchiveRowCount(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(DatabasesTest, SecondStartLeavesBothFilesUntouched) {
  PrepareDatabases(SmallImages());
  CloseBoth();
  // The files are dated three days back, so any rewrite on the second start would show as a new
  // modification time.
  const QDateTime past = QDateTime::currentDateTime().addDays(-3);
  for (const QString& path : {poemPath, customPath}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
  }
  const QByteArray poemBefore = ReadFile(poemPath), customBefore = ReadFile(customPath);

  PrepareDatabases(SmallImages());
  // Still 1 from the first start: an existing file is opened without its image being asked for.
  EXPECT_EQ(poemImageCalls, 1);
  EXPECT_EQ(customImageCalls, 1);
  for (const QString& path : {poemPath, customPath}) {
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), past.toSecsSinceEpoch()) << path.toStdString();
  }
  EXPECT_EQ(ReadFile(poemPath), poemBefore);
  EXPECT_EQ(ReadFile(customPath), customBefore);
  EXPECT_TRUE(PoemDatabase().Connected());
  EXPECT_TRUE(CustomDataDatabase().Connected());
  EXPECT_TRUE(reports.empty());
}

TEST_F(DatabasesTest, ArchiveTableStampsLocalTimeAndKeepsIdsGrowing) {
  PrepareDatabases(SmallImages());
  // The 2-second margins on both sides allow for the stamp's one-second resolution and for time
  // passing between the reads.
  const QString before = testing_support::WallClockNow(-2);
  EXPECT_EQ(AddArchiveRow("我爱小丽"), 1);
  EXPECT_EQ(AddArchiveRow("王涛生日快乐"), 2);

  RecordSet rs;
  rs.Bind(CustomDataDatabase());
  ASSERT_TRUE(rs.Open("SELECT * FROM table诗词存档 WHERE id = ?", RecordSource::SqlText, {1}));
  EXPECT_EQ(rs.ReadText("藏头标题"), "我爱小丽");
  EXPECT_EQ(rs.ReadText("藏头诗"), "床前明月光 ");
  EXPECT_EQ(rs.ReadText("AAAAAA"), "每句第1字");
  EXPECT_EQ(rs.ReadText("BBBBBB"), QString());
  EXPECT_EQ(rs.ReadText("EEEEEE"), "0");
  EXPECT_EQ(rs.ReadText("GGGGGG"), "0");
  // Local wall-clock text, compared as such (see wall_clock.h).
  const QString stamp = rs.ReadText("存档时间");
  EXPECT_TRUE(stamp >= before && stamp <= testing_support::WallClockNow(2)) << stamp.toStdString();
  // The value read back as a date-time must format to exactly the stored text.
  EXPECT_EQ(testing_support::WallClock(rs.ReadDateTime("存档时间")), stamp);

  // The DELETE is given as SQL text to Open and is carried out by Update.
  ASSERT_TRUE(rs.Open("DELETE FROM table诗词存档", RecordSource::SqlText));
  EXPECT_TRUE(rs.Update());
  rs.Close();
  EXPECT_EQ(ArchiveRowCount(), 0);
  // The next id is 3, not 1: ids of deleted rows are not given out again.
  EXPECT_EQ(AddArchiveRow("再来"), 3);
}

TEST_F(DatabasesTest, DeletedCustomFileIsWrittenAnewWithAnEmptyArchive) {
  PrepareDatabases(SmallImages());
  ASSERT_EQ(AddArchiveRow("一"), 1);
  ASSERT_EQ(AddArchiveRow("二"), 2);
  CloseBoth();
  ASSERT_TRUE(QFile::remove(customPath));

  PrepareDatabases(SmallImages());
  // Only the missing custom file asks for its image again; the poem file is kept.
  EXPECT_EQ(customImageCalls, 2);
  EXPECT_EQ(poemImageCalls, 1);
  EXPECT_EQ(ArchiveRowCount(), 0);
  // A freshly written file starts its ids at 1 again.
  EXPECT_EQ(AddArchiveRow("三"), 1);
}

TEST_F(DatabasesTest, LeftoverPartialTemporaryFileIsReplacedNotUsed) {
  const QByteArray image = BuiltInCustomDataImage();
  // Half an image and a bare header stand in for writes that were cut off. Both must be replaced
  // by whole images, never opened.
  WriteFile(customPath + ".part", image.left(image.size() / 2));
  WriteFile(poemPath + ".part", QByteArray("SQLite format 3"));

  PrepareDatabases(SmallImages());
  EXPECT_EQ(ReadFile(customPath), image);
  EXPECT_EQ(ReadFile(poemPath), SmallPoemImage());
  EXPECT_FALSE(QFile::exists(customPath + ".part"));
  EXPECT_FALSE(QFile::exists(poemPath + ".part"));
  EXPECT_EQ(ArchiveRowCount(), 0);
  EXPECT_TRUE(reports.empty());
}

TEST_F(DatabasesTest, WriteInterruptedBeforeTheRenameLeavesNoDatabaseInPlace) {
  const QByteArray image = BuiltInCustomDataImage();
  // The callback returning false stops the write before the rename. The .part file stays and no
  // database exists, the state a killed first start leaves.
  EXPECT_EQ(WriteFileOnce(customPath, image, [] { return false; }), WriteOnceResult::Failed);
  EXPECT_FALSE(QFile::exists(customPath));
  EXPECT_TRUE(QFile::exists(customPath + ".part"));

  // The next start writes the file whole.
  PrepareDatabases(SmallImages());
  EXPECT_EQ(ReadFile(customPath), image);
  EXPECT_FALSE(QFile::exists(customPath + ".part"));
  EXPECT_TRUE(CustomDataDatabase().Connected());
}

TEST_F(DatabasesTest, WriteFileOnceNeverReplacesAFile) {
  WriteFile(customPath, "the user's archive");
  EXPECT_EQ(WriteFileOnce(customPath, "image"), WriteOnceResult::Existed);
  EXPECT_EQ(ReadFile(customPath), "the user's archive");
  // Not even one that appears while the image is written.
  const QString other = folder + "/other.db";
  // The callback writes the target itself while the image is still in its .part file.
  // WriteFileOnce must then report Existed, keep "theirs" and remove its own .part.
  EXPECT_EQ(WriteFileOnce(other, "image",
                          [&] {
                            QFile file(other);
                            return file.open(QIODevice::WriteOnly) && file.write("theirs") == 6;
                          }),
            WriteOnceResult::Existed);
  EXPECT_EQ(ReadFile(other), "theirs");
  EXPECT_FALSE(QFile::exists(other + ".part"));
  // A missing parent folder is not created; the result is Failed.
  EXPECT_EQ(WriteFileOnce(folder + "/missing/x.db", "image"), WriteOnceResult::Failed);
}

TEST_F(DatabasesTest, PoemFileThatIsNotThePoemDatabaseIsReportedOnceAndKept) {
  // Three kinds of file that are not the poem database: bytes that are not SQLite, a database
  // without the tables, and tables without every cell column.
  const std::vector<QByteArray> files = {
      QByteArray(20000, '\x5a'),
      DatabaseBytes("CREATE TABLE notes (a TEXT);"),
      DatabaseBytes("CREATE TABLE wuyan (id INTEGER PRIMARY KEY, \"诗句的字1\" TEXT);"
                    "CREATE TABLE qiyan (id INTEGER PRIMARY KEY, \"诗句的字1\" TEXT);"),
  };
  for (const QByteArray& bytes : files) {
    CloseBoth();
    // Reports are cleared each round, so the count is per start.
    reports.clear();
    WriteFile(poemPath, bytes);
    PrepareDatabases(SmallImages());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].contains(poemPath)) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains("删除")) << reports[0].toStdString();
    EXPECT_EQ(ReadFile(poemPath), bytes);
    EXPECT_FALSE(PoemDatabase().Connected());
    EXPECT_TRUE(CustomDataDatabase().Connected());
    // Queries then fail without telling the user again.
    RecordSet rs;
    rs.Bind(PoemDatabase());
    EXPECT_FALSE(rs.Open("SELECT * FROM wuyan", RecordSource::SqlText));
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(reports.size(), 1u);
  }
  // The poem file existed every time, so its image was never asked for.
  EXPECT_EQ(poemImageCalls, 0);
}

// Queries on a connection give no rows.
bool QueryFails(DatabaseConnection& connection) {
  RecordSet rs;
  rs.Bind(connection);
  // Both conditions are required: the open fails, and no stale rows are left in the record set.
  return !rs.Open("SELECT * FROM sqlite_master", RecordSource::SqlText) && rs.RecordCount() == 0;
}

TEST_F(DatabasesTest, AFileThatCannotBeWrittenAtTheFirstStartIsToldOnceWithTheReason) {
  struct Case {
    const char* name;
    bool poemFails, customFails;
  };
  for (const Case& c : {Case{"poem", true, false}, Case{"custom", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    CloseBoth();
    reports.clear();
    QFile::remove(poemPath);
    QFile::remove(customPath);
    {
      // The fault hits only the paths the predicate picks. Its scope ends before the checks, so
      // the reads below write nothing under it.
      ScopedFileWriteFault fault({FileWriteFault::Write, 28, 4096, [&](const QString& path) {
                                    return (c.poemFails && path == poemPath) || (c.customFails && path == customPath);
                                  }});
      PrepareDatabases(SmallImages());
    }
    // Each failing file is reported once, poem before custom, and at walks the reports in that
    // order.
    ASSERT_EQ(reports.size(), size_t(c.poemFails + c.customFails));
    size_t at = 0;
    for (const auto& [fails, path, loss] : {std::tuple{c.poemFails, poemPath, "无法生成藏头诗"},
                                            std::tuple{c.customFails, customPath, "诗词存档无法使用"}}) {
      EXPECT_EQ(QFile::exists(path), !fails);
      // A failed write leaves neither the database nor its .part.
      EXPECT_FALSE(QFile::exists(path + ".part"));
      if (!fails) continue;
      const QString& report = reports[at++];
      EXPECT_TRUE(report.contains(QStringLiteral("无法写入"))) << report.toStdString();
      EXPECT_TRUE(report.contains(path)) << report.toStdString();
      EXPECT_TRUE(report.contains(QStringLiteral("磁盘空间不足"))) << report.toStdString();
      EXPECT_TRUE(report.contains(QString::fromUtf8(loss))) << report.toStdString();
    }
    EXPECT_EQ(PoemDatabase().Connected(), !c.poemFails);
    EXPECT_EQ(CustomDataDatabase().Connected(), !c.customFails);
    // The failed connection's first use says nothing more.
    if (c.poemFails) EXPECT_TRUE(QueryFails(PoemDatabase()));
    if (c.customFails) EXPECT_TRUE(QueryFails(CustomDataDatabase()));
    // Using the failed connections added no report.
    EXPECT_EQ(reports.size(), size_t(c.poemFails + c.customFails));
  }
}

TEST_F(DatabasesTest, AFullDiskAtTheFirstStartIsTold) {
  testing_support::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
  Globals().PoemDatabasePath = disk.Path() + "/藏头诗数据库.db";
  Globals().CustomDatabasePath = disk.Path() + "/自定义数据.db";
  // The disk is filled after the paths are set, so both first writes meet a disk with no byte
  // free.
  ASSERT_TRUE(disk.Fill());
  PrepareDatabases(SmallImages());
  // Both files fail, and each failure is told once.
  ASSERT_EQ(reports.size(), 2u);
  for (const QString& report : reports) {
    EXPECT_TRUE(report.contains(QStringLiteral("磁盘空间不足"))) << report.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Globals().PoemDatabasePath));
  EXPECT_FALSE(PoemDatabase().Connected());
}

TEST_F(DatabasesTest, AFifoInADatabasesPlaceIsNotWaitedOn) {
  ASSERT_TRUE(testing_support::MakeFifo(poemPath));
  ASSERT_TRUE(testing_support::MakeFifo(customPath));
  // PrepareDatabases must return within the default 5000 ms rather than block opening a FIFO.
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(poemPath, [&] { PrepareDatabases(SmallImages()); }));
  EXPECT_FALSE(PoemDatabase().Connected());
  EXPECT_FALSE(CustomDataDatabase().Connected());
  // The poem database's is told at start as for any file that cannot be opened.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].contains(poemPath)) << reports[0].toStdString();
  // The paths exist, so neither image is asked for.
  EXPECT_EQ(poemImageCalls + customImageCalls, 0);
  // The FIFOs stay in place; nothing replaced them with a regular file.
  EXPECT_FALSE(QFileInfo(poemPath).isFile());
  EXPECT_FALSE(QFileInfo(customPath).isFile());
}

TEST_F(DatabasesTest, CustomFileThatIsNoDatabaseIsNeverReplaced) {
  const QByteArray bytes(20000, '\x33');
  WriteFile(customPath, bytes);
  PrepareDatabases(SmallImages());
  // A custom file that is not a database is neither replaced nor reported back through its image.
  EXPECT_EQ(customImageCalls, 0);
  EXPECT_FALSE(CustomDataDatabase().Connected());
  EXPECT_EQ(ReadFile(customPath), bytes);
  // AddArchiveRow fails, and the file still holds the same bytes afterwards.
  EXPECT_EQ(AddArchiveRow("x"), -1);
  EXPECT_EQ(ReadFile(customPath), bytes);
}

TEST_F(DatabasesTest, OpenDatabaseConnectsOnceAndBinds) {
  PrepareDatabases(SmallImages());
  RecordSet rs;
  // Already connected: the other path is not opened, the record set is bound.
  OpenDatabase(&rs, PoemDatabase(), folder + "/nothing.db", QString());
  ASSERT_TRUE(rs.Open("wuyan", RecordSource::TableName));
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_FALSE(QFile::exists(folder + "/nothing.db"));
}

// The carried poem database: every line of the lines files, in order, each
// cell the character with the pinyin service's reading 1.
TEST_F(DatabasesTest, CarriedPoemDatabaseHoldsEveryLineWithItsPinyin) {
  PrepareDatabases();
  ASSERT_TRUE(PoemDatabase().Connected());
  // One character, then its pinyin in lowercase letters between bars, such as 床|chuang|.
  const QRegularExpression cellForm(QStringLiteral("^(.)\\|([a-z]+)\\|$"));
  struct Table {
    const char* name;
    int length;
    const char* linesFile;
    int atLeast;
  };
  for (const Table& table : {Table{"wuyan", 5, "wuyan.txt", 245991}, Table{"qiyan", 7, "qiyan.txt", 133214}}) {
    const QStringList lines =
        QString::fromUtf8(ReadFile(testing_support::SourceDir() + "/data/poems/" + table.linesFile))
            .split('\n', Qt::SkipEmptyParts);
    RecordSet rs;
    rs.Bind(PoemDatabase());
    ASSERT_TRUE(rs.Open(table.name, RecordSource::TableName));
    // atLeast catches a truncated lines file that the equal count below would otherwise accept.
    ASSERT_GE(rs.RecordCount(), table.atLeast);
    ASSERT_EQ(rs.RecordCount(), lines.size());
    int bad = 0;
    // Ids must run 1, 2, 3 in table order. bad counts every mismatch but reports only the first
    // nine, so a broken table does not flood the log.
    for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
      QString line;
      if (rs.ReadInteger("id") != row + 1) ++bad;
      for (int i = 1; i <= table.length; ++i) {
        const QString cell = rs.ReadText(QStringLiteral("诗句的字%1").arg(i));
        const auto match = cellForm.match(cell);
        if (!match.hasMatch() || match.captured(2) != pinyin::GetPinyin(match.captured(1), 1)) {
          if (++bad < 10) ADD_FAILURE() << table.name << " row " << row + 1 << ": " << cell.toStdString();
        }
        // The first character of each cell rebuilds the line, which must equal the lines file's
        // row.
        line += cell.left(1);
      }
      if (line != lines[row] && ++bad < 10) ADD_FAILURE() << table.name << " row " << row + 1;
      EXPECT_EQ(rs.ReadText("诗句的字8"), QString());
    }
    EXPECT_EQ(bad, 0) << table.name;
  }
  // One index per cell column on the cell's character, for the line queries:
  // a character's rows come from it in id order, without a sort.
  RecordSet indexes;
  indexes.Bind(PoemDatabase());
  // Ordering by table and then name puts qiyan before wuyan, matching how expected is built below.
  ASSERT_TRUE(
      indexes.Open("SELECT tbl_name AS t, name AS n, sql AS s FROM sqlite_master WHERE type = 'index' "
                   "ORDER BY 1, 2",
                   RecordSource::SqlText));
  QStringList indexed;
  for (; !indexes.Eof(); indexes.MoveNext()) {
    indexed << indexes.ReadText("t") + " " + indexes.ReadText("n") + " " + indexes.ReadText("s");
  }
  QStringList expected;
  for (const auto& [table, length] : {std::pair{"qiyan", 7}, std::pair{"wuyan", 5}}) {
    for (int i = 1; i <= length; ++i) {
      expected
          << QStringLiteral("%1 %1_%2 CREATE INDEX \"%1_%2\" ON %1(substr(\"诗句的字%2\", 1, 1))").arg(table).arg(i);
      RecordSet plan;
      plan.Bind(PoemDatabase());
      ASSERT_TRUE(plan.Open(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE substr(\"诗句的字%2\", 1, 1) = ? "
                                           "ORDER BY id")
                                .arg(table)
                                .arg(i),
                            RecordSource::SqlText, {QStringLiteral("春")}));
      QStringList steps;
      for (; !plan.Eof(); plan.MoveNext()) steps << plan.ReadText("detail");
      // id is an INTEGER PRIMARY KEY, so it is the rowid. Equal index keys come out in rowid
      // order, so the plan must be this single SEARCH step, with no step that sorts for ORDER BY.
      EXPECT_EQ(steps, QStringList{QStringLiteral("SEARCH %1 USING INDEX %1_%2 (<expr>=?)").arg(table).arg(i)});
    }
  }
  EXPECT_EQ(indexed, expected);
}

}  // namespace
}  // namespace lunavex
