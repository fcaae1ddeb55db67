#pragma once
// Database access over SQLite: a connection per database file and record sets
// bound to it. A record set is opened and closed around one piece of work;
// several record sets may work on one connection at once, from any threads.
// Values from the user reach SQL only as bound values.
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lunavex {

// An open database file, shared by its connection and the record sets on it.
struct DatabaseHandle;

// Receives the database's message when a record set cannot be opened or a row
// cannot be stored. Called on the thread of the failing call, so a reporter
// that shows a window must hand the text over to the window thread. The
// reporter is program-wide; an empty function silences reports. Setting it
// waits for calls of the previous reporter that are under way, so that one is
// never called once this returns; a reporter must therefore not wait for
// another thread.
void SetDatabaseErrorReporter(std::function<void(const QString& message)> reporter);
// Hands the message to the installed reporter, if any.
void ReportDatabaseError(const QString& message);

enum class ConnectMode { ReadWrite, ReadOnly };

class DatabaseConnection {
 public:
  DatabaseConnection() = default;
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  bool Connected() const;
  // Opens an existing database file (a missing file is not created). There is
  // no built-in password: the password is accepted and not used. False when
  // the file is missing, cannot be read or is not a database. A read-only
  // connection reads its file through a memory map.
  bool Connect(const QString& path, const QString& password, ConnectMode mode = ConnectMode::ReadWrite);
  // Record sets still open keep the database until they are closed.
  void Close();
  QString LastError() const;

  // A failed connection is reported by the first record set that tries to use
  // it, once; after this call it is not reported again.
  void MarkFailureReported();

 private:
  friend class RecordSet;
  std::shared_ptr<DatabaseHandle> Handle() const;
  // The connection failure still to be reported, emptied by the call.
  QString TakeUnreportedFailure();

  mutable std::mutex mutex_;
  std::shared_ptr<DatabaseHandle> db_;
  QString lastError_;
  bool failureReported_ = false;
};

// What a record set's source text is.
enum class RecordSource {
  SqlText,    // SQL text, values bound in order to its "?" markers
  TableName,  // all rows of the table of that name
};

// A static record set: Open runs the statement and keeps all its rows, so the
// record count is exact at once and the database is not held while reading.
class RecordSet {
 public:
  RecordSet() = default;
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;

  void Bind(DatabaseConnection& connection);
  // True when the statement ran; the first row is then current. A failure is
  // reported (see SetDatabaseErrorReporter) unless the record set is quiet.
  bool Open(const QString& source, RecordSource kind, const QVariantList& values = {});
  int RecordCount() const;
  bool Eof() const;
  void MoveNext();

  // Fields of the current row by name (case-insensitive). A field that the
  // result does not have, or a record set past its last row, gives "" / 0 /
  // an invalid date-time.
  QString ReadText(const QString& field) const;
  qint64 ReadInteger(const QString& field) const;
  // The clock reading of a text "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" ("T" may
  // stand for the blank) as written, held as UTC so that no zone rule moves
  // or refuses it; invalid for any other text.
  QDateTime ReadDateTime(const QString& field) const;

  // The place of a field in the rows (name case-insensitive), or -1. Reads
  // by place skip the name look-up; -1 reads as a missing field.
  int FieldIndex(const QString& field) const;
  QString ReadText(int field) const;
  QDateTime ReadDateTime(int field) const;
  // The current row's text of the field as UTF-8, without a copy; valid until
  // the record set moves, changes or closes. Empty where ReadText gives "".
  QByteArrayView ReadUtf8(int field) const;

  // Row changes, for a record set on one table (opened by table name, or a
  // SELECT from one table that includes its INTEGER PRIMARY KEY).
  void AddNew();
  void WriteField(const QString& field, const QString& text);
  // Stores the new or changed row; it then is the current row with the values
  // the database holds. Does nothing after a statement that returned no rows.
  bool Update();

  void Close();
  bool IsOpen() const { return open_; }
  QString LastError() const { return lastError_; }
  // A quiet record set does not report its failures.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  // For a scan of a whole table or index: after Open, a read-only
  // connection lets go of the pages of its file map that the scan touched,
  // which would otherwise stay in the program's memory.
  void SetScanning(bool scanning) { scanning_ = scanning; }

 private:
  bool Fail(const QString& message);
  bool Materialise(sqlite3* db, const std::string& sql, const QVariantList& values, bool withRowid);
  // The result column holding the rowid of the one table behind a SELECT
  // (setting table_), or -1 when the rows cannot be changed.
  int FindRowidColumn(sqlite3* db, sqlite3_stmt* statement);
  // Appends a cell of the statement's current row; false when the rows grow too large.
  bool AppendCell(sqlite3_stmt* statement, int column);
  bool StoreRow(sqlite3* db, qint64 rowid, bool replaceCurrent);
  // Byte range and type of a cell of the current row, or false.
  bool Cell(int field, const char** text, int* size, int* type) const;

  DatabaseConnection* connection_ = nullptr;
  std::shared_ptr<DatabaseHandle> db_;
  bool open_ = false;
  bool quiet_ = false;
  bool scanning_ = false;
  QString lastError_;

  QStringList fields_;
  QStringList originColumns_;       // column of the table behind each field
  QHash<QString, int> fieldIndex_;  // lower-case name -> field
  std::string bytes_;               // cell texts, one after the other
  std::vector<uint32_t> cellEnds_;  // end offset in bytes_ of each cell
  std::vector<uint8_t> cellTypes_;  // SQLite type of each cell
  std::vector<uint32_t> rowFirstCell_;
  std::vector<qint64> rowids_;
  int current_ = 0;

  QString table_;  // the table rows are written to, or ""
  bool adding_ = false;
  std::vector<std::pair<QString, QString>> pending_;
};

}  // namespace lunavex
