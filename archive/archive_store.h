#pragma once
// The poem archive: the table "table诗词存档" of the custom data database.
// Every operation runs its own statement with bound values, so the window
// thread and a loading worker never share a record set. Failures come back
// as results with a text for the user; the caller shows its own boxes.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

namespace lunavex {

class DatabaseConnection;

struct ArchiveRecord {
  qint64 Id = 0;
  QString Title;      // 藏头标题
  QString Poem;       // 藏头诗 as stored: lines followed by spaces or by CRLF
  QDateTime SavedAt;  // 存档时间, the local clock reading the database stamped at the insert, held as UTC
  QString Mode;       // AAAAAA, the acrostic mode text

  bool operator==(const ArchiveRecord&) const = default;
};

struct ArchiveResult {
  bool Ok = false;
  // For the user when the operation failed: what failed and why.
  QString ErrorText;
  // The new row's id after an add.
  qint64 Id = 0;
  // Rows the change or delete touched (0 when the row was gone already).
  int Rows = 0;

  explicit operator bool() const { return Ok; }
};

// Tells open windows that the archive's rows changed (a row was added,
// changed or deleted, or the table was cleared). Emitted on the thread of
// the operation, after it has been stored.
class ArchiveNotifier : public QObject {
  Q_OBJECT

 signals:
  void Changed();
};

ArchiveNotifier& ArchiveChanges();

// Adds one poem. The title, poem and mode are stored exactly as passed (no
// trimming; titles and modes longer than 50 characters are stored whole);
// the database gives the row the next id and the time of the insert.
ArchiveResult AddArchiveRecord(const QString& title, const QString& poem, const QString& mode);
ArchiveResult AddArchiveRecord(DatabaseConnection& database, const QString& title, const QString& poem,
                               const QString& mode);

// Replaces the poem of the row; fails when the row is not there any more.
ArchiveResult ChangeArchivePoem(qint64 id, const QString& poem);
ArchiveResult ChangeArchivePoem(DatabaseConnection& database, qint64 id, const QString& poem);

// Deletes the row; a row that is gone already counts as deleted (Rows 0).
ArchiveResult DeleteArchiveRecord(qint64 id);
ArchiveResult DeleteArchiveRecord(DatabaseConnection& database, qint64 id);

// Deletes every row. Ids keep growing afterwards.
ArchiveResult ClearArchive();
ArchiveResult ClearArchive(DatabaseConnection& database);

// Up to limit rows with ids above afterId, in id order, appended to rows.
// Reading page by page holds the database only for one page at a time.
ArchiveResult ListArchiveRecords(DatabaseConnection& database, qint64 afterId, int limit, QList<ArchiveRecord>* rows);

// The number of rows.
ArchiveResult CountArchiveRecords(DatabaseConnection& database, int* count);

// Every row in id order.
ArchiveResult ListArchiveRecords(DatabaseConnection& database, QList<ArchiveRecord>* rows);

}  // namespace lunavex
