/*
 * Runs each archive operation as one SQL statement with bound values on a fresh RecordSet. A
 * failure becomes an ArchiveResult text whose first line names the operation and whose second
 * gives the reason, and a successful write emits the shared notifier. The overloads without a
 * connection use the custom data database. The paged list reads ids above a cursor, and the full
 * list repeats it until a page comes back short.
 */
#include "archive/archive_store.h"

#include <QVariantList>

#include "core/databases.h"
#include "platform/database.h"

namespace lunavex {

namespace {

// What failed, for the first line of a message.
constexpr const char* kAdding = "没能加入诗词存档。";
constexpr const char* kChanging = "没能修改这首藏头诗。";
constexpr const char* kDeleting = "没能删除这首藏头诗。";
constexpr const char* kClearing = "没能清空诗词存档。";
constexpr const char* kListing = "没能读出诗词存档。";

ArchiveResult Failure(const char* what, const QString& reason) {
  ArchiveResult result;
  result.ErrorText = QString::fromUtf8(what) + QLatin1Char('\n') + reason;
  return result;
}

// A closed connection reports the connection's own error, or the statement's when that is empty; a
// statement error mentioning locked or busy, in any case, reads as another program holding the
// database; anything else quotes the database's message.
QString ReasonOf(const DatabaseConnection& database, const RecordSet& records) {
  const QString detail = records.LastError();
  if (!database.Connected()) {
    return QStringLiteral("存档数据库没有打开（%1）。")
        .arg(database.LastError().isEmpty() ? detail : database.LastError());
  }
  if (detail.contains(QLatin1String("locked"), Qt::CaseInsensitive) ||
      detail.contains(QLatin1String("busy"), Qt::CaseInsensitive)) {
    return QStringLiteral("存档数据库正被另一个程序使用，请稍后再试。（%1）").arg(detail);
  }
  return QStringLiteral("数据库的消息：%1").arg(detail);
}

// Runs one statement on its own record set; its failure is returned, not
// shown, since the caller shows its own box.
bool Run(DatabaseConnection& database, RecordSet& records, const char* sql, const QVariantList& values) {
  records.SetQuiet(true);
  records.Bind(database);
  return records.Open(QString::fromUtf8(sql), RecordSource::SqlText, values);
}

// Bound texts are never NULL: an empty text is stored as an empty text.
QString NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

void Notify() { emit ArchiveChanges().Changed(); }

}  // namespace

ArchiveNotifier& ArchiveChanges() {
  static ArchiveNotifier* notifier = new ArchiveNotifier;  // lives as long as the program
  return *notifier;
}

ArchiveResult AddArchiveRecord(const QString& title, const QString& poem, const QString& mode) {
  return AddArchiveRecord(CustomDataDatabase(), title, poem, mode);
}

ArchiveResult AddArchiveRecord(DatabaseConnection& database, const QString& title, const QString& poem,
                               const QString& mode) {
  RecordSet records;
  // RETURNING id makes the new row the statement's only record; any other count is a failure even
  // though the statement ran.
  if (!Run(database, records,
           "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\", AAAAAA) VALUES (?1, ?2, ?3) RETURNING id",
           {NotNull(title), NotNull(poem), NotNull(mode)}) ||
      records.RecordCount() != 1) {
    return Failure(kAdding, ReasonOf(database, records));
  }
  ArchiveResult result;
  result.Ok = true;
  result.Id = records.ReadInteger(QStringLiteral("id"));
  result.Rows = 1;
  records.Close();
  Notify();
  return result;
}

ArchiveResult ChangeArchivePoem(qint64 id, const QString& poem) {
  return ChangeArchivePoem(CustomDataDatabase(), id, poem);
}

ArchiveResult ChangeArchivePoem(DatabaseConnection& database, qint64 id, const QString& poem) {
  RecordSet records;
  if (!Run(database, records, "UPDATE \"table诗词存档\" SET \"藏头诗\" = ?1 WHERE id = ?2 RETURNING id",
           {NotNull(poem), id})) {
    return Failure(kChanging, ReasonOf(database, records));
  }
  // No returned id means no row had that id, reported with its own reason instead of the
  // database's.
  if (records.RecordCount() == 0) {
    return Failure(kChanging, QStringLiteral("这首藏头诗已不在存档中，可能已被删除。"));
  }
  ArchiveResult result;
  result.Ok = true;
  result.Id = id;
  result.Rows = records.RecordCount();
  records.Close();
  Notify();
  return result;
}

ArchiveResult DeleteArchiveRecord(qint64 id) { return DeleteArchiveRecord(CustomDataDatabase(), id); }

ArchiveResult DeleteArchiveRecord(DatabaseConnection& database, qint64 id) {
  RecordSet records;
  if (!Run(database, records, "DELETE FROM \"table诗词存档\" WHERE id = ?1 RETURNING id", {id})) {
    return Failure(kDeleting, ReasonOf(database, records));
  }
  ArchiveResult result;
  result.Ok = true;
  result.Id = id;
  result.Rows = records.RecordCount();
  records.Close();
  // A delete that touched no row changes no list, so listeners are told only when a row went.
  if (result.Rows > 0) Notify();
  return result;
}

ArchiveResult ClearArchive() { return ClearArchive(CustomDataDatabase()); }

ArchiveResult ClearArchive(DatabaseConnection& database) {
  RecordSet records;
  // Without RETURNING the number of cleared rows is not read, so Rows stays 0 even when rows were
  // removed.
  if (!Run(database, records, "DELETE FROM \"table诗词存档\"", {})) {
    return Failure(kClearing, ReasonOf(database, records));
  }
  records.Close();
  Notify();
  ArchiveResult result;
  result.Ok = true;
  return result;
}

ArchiveResult ListArchiveRecords(DatabaseConnection& database, qint64 afterId, int limit, QList<ArchiveRecord>* rows) {
  RecordSet records;
  if (!Run(database, records,
           "SELECT id, \"藏头标题\", \"藏头诗\", \"存档时间\", AAAAAA FROM \"table诗词存档\" "
           "WHERE id > ?1 ORDER BY id ASC LIMIT ?2",
           {afterId, qint64(limit)})) {
    return Failure(kListing, ReasonOf(database, records));
  }
  const int count = records.RecordCount();
  // Rows are appended after whatever the list already holds.
  rows->reserve(rows->size() + count);
  for (; !records.Eof(); records.MoveNext()) {
    ArchiveRecord row;
    // The id is read by name, the other columns by their place in the SELECT: 1 title, 2 poem, 3
    // time, 4 mode.
    row.Id = records.ReadInteger(QStringLiteral("id"));
    row.Title = records.ReadText(1);
    row.Poem = records.ReadText(2);
    row.SavedAt = records.ReadDateTime(3);
    row.Mode = records.ReadText(4);
    rows->append(std::move(row));
  }
  ArchiveResult result;
  result.Ok = true;
  // The page's own count, which callers compare with limit to tell the last page.
  result.Rows = count;
  return result;
}

ArchiveResult CountArchiveRecords(DatabaseConnection& database, int* count) {
  RecordSet records;
  if (!Run(database, records, "SELECT count(*) AS n FROM \"table诗词存档\"", {})) {
    return Failure(kListing, ReasonOf(database, records));
  }
  *count = int(records.ReadInteger(QStringLiteral("n")));
  ArchiveResult result;
  result.Ok = true;
  result.Rows = *count;
  return result;
}

ArchiveResult ListArchiveRecords(DatabaseConnection& database, QList<ArchiveRecord>* rows) {
  // 10,000 rows take pages of 4096, 4096 and 1808; the short last page ends the loop.
  constexpr int kPage = 4096;
  const qsizetype start = rows->size();
  qint64 after = 0;
  for (;;) {
    const qsizetype before = rows->size();
    ArchiveResult page = ListArchiveRecords(database, after, kPage, rows);
    if (!page) return page;
    if (page.Rows < kPage) break;
    // The next cursor is the last id of this page, found from where the page began, because rows
    // may have held entries before this call.
    after = rows->at(before + page.Rows - 1).Id;
  }
  ArchiveResult result;
  result.Ok = true;
  // Counts only the rows this call appended.
  result.Rows = int(rows->size() - start);
  return result;
}

}  // namespace lunavex
