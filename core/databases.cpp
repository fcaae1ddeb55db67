/*
 * Sets up the two long-lived database connections, which are function-local statics shared by
 * every caller. PrepareDatabases writes each missing file from its image, then connects it: read
 * only for poems, read and write for custom data. A failed write is reported once by
 * WriteMissingDatabase, and OpenKeepingReport then marks the connection's failure as already
 * reported. An existing poem file is probed for its two tables; one that fails is closed and
 * reported with advice to remove it.
 */
#include "core/databases.h"

#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "platform/checked_file.h"

namespace lunavex {

namespace {

// Builds a query that returns no rows but fails unless the table and each numbered character
// column exist; length 5 names columns 1 to 5.
QString PoemColumnsSql(const char* table, int length) {
  QStringList columns;
  for (int i = 1; i <= length; ++i) columns << QStringLiteral("\"诗句的字%1\"").arg(i);
  return QStringLiteral("SELECT id, %1 FROM %2 LIMIT 0").arg(columns.join(QLatin1Char(',')), QLatin1String(table));
}

// True when the connected file has the poem tables with their columns.
bool HasPoemTables(DatabaseConnection& connection) {
  RecordSet check;
  check.SetQuiet(true);
  check.Bind(connection);
  return check.Open(PoemColumnsSql("wuyan", 5), RecordSource::SqlText) &&
         check.Open(PoemColumnsSql("qiyan", 7), RecordSource::SqlText);
}

// Writes the file from its image when it is missing. A failed write is told
// at once, with its reason and what it costs; true then.
bool WriteMissingDatabase(const QString& path, const std::function<QByteArray()>& image, const QString& loss) {
  // Returning false here means nothing was told, so a later connection failure is still reported
  // by the connection itself.
  if (path.isEmpty() || QFileInfo::exists(path) || !image) return false;
  const QByteArray bytes = image();
  if (bytes.isEmpty()) return false;
  QString reason;
  // Written and Existed both give false: a file that appeared between the check and the write is
  // left as it is and just opened.
  if (WriteFileOnce(path, bytes, {}, &reason) != WriteOnceResult::Failed) return false;
  ReportDatabaseError(QStringLiteral("数据库文件无法写入：\n%1\n（%2）\n\n%3"
                                     "请腾出磁盘空间或检查数据文件夹的权限，然后重新启动本程序。")
                          .arg(path, reason, loss));
  return true;
}

// Connects; a failure already told at the write is not told again.
void OpenKeepingReport(DatabaseConnection& connection, const QString& path, ConnectMode mode, bool told) {
  OpenDatabase(nullptr, connection, path, QString(), mode);
  // Only a failed connection is marked, so a write failure followed by a successful connect leaves
  // nothing marked.
  if (told && !connection.Connected()) connection.MarkFailureReported();
}

}  // namespace

DatabaseConnection& PoemDatabase() {
  static DatabaseConnection connection;
  return connection;
}

DatabaseConnection& CustomDataDatabase() {
  static DatabaseConnection connection;
  return connection;
}

void OpenDatabase(RecordSet* recordSet, DatabaseConnection& connection, const QString& path, const QString& password,
                  ConnectMode mode) {
  if (!connection.Connected()) connection.Connect(path, password, mode);
  if (recordSet) recordSet->Bind(connection);
}

void PrepareDatabases(const DatabaseImages& images) {
  const QString poemPath = Globals().PoemDatabasePath;
  const bool poemTold =
      WriteMissingDatabase(poemPath, images.poem, QStringLiteral("没有诗词数据库，本程序无法生成藏头诗。"));
  // Checked after the write, so a poem file written just now from the image also counts as
  // existing and is probed too.
  const bool poemExisted = QFileInfo::exists(poemPath);
  // The poem database is only read; it has no password.
  OpenKeepingReport(PoemDatabase(), poemPath, ConnectMode::ReadOnly, poemTold);
  if (poemExisted && (!PoemDatabase().Connected() || !HasPoemTables(PoemDatabase()))) {
    // The connection's own error when it could not connect, or a fixed text when it connected but
    // the tables or columns are missing.
    const QString reason =
        PoemDatabase().Connected() ? QStringLiteral("它不是本程序的诗词数据库") : PoemDatabase().LastError();
    PoemDatabase().Close();
    // Marked before the report so that the failure of this closed connection is not told a second
    // time.
    PoemDatabase().MarkFailureReported();
    ReportDatabaseError(QStringLiteral("诗词数据库文件无法打开：\n%1\n（%2）\n\n"
                                       "请退出本程序，删除或移走这个文件后再启动，程序会重新写出诗词数据库。")
                            .arg(poemPath, reason));
  }

  const QString customPath = Globals().CustomDatabasePath;
  const bool customTold =
      WriteMissingDatabase(customPath, images.customData, QStringLiteral("没有自定义数据库，诗词存档无法使用。"));
  OpenKeepingReport(CustomDataDatabase(), customPath, ConnectMode::ReadWrite, customTold);
}

WriteOnceResult WriteFileOnce(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename,
                              QString* reason) {
  const FileCreateResult created = CreateFileChecked(path, bytes, beforeRename);
  // The reason is passed on in every outcome, not only on failure.
  if (reason) *reason = created.Reason;
  switch (created.Outcome) {
    case FileCreateOutcome::Created:
      return WriteOnceResult::Written;
    case FileCreateOutcome::Existed:
      return WriteOnceResult::Existed;
    case FileCreateOutcome::Failed:
      break;
  }
  return WriteOnceResult::Failed;
}

}  // namespace lunavex
