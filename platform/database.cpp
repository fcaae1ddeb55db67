/*
 * Connects to SQLite database files and copies query results into memory for record sets. Connect
 * opens and checks a file, then keeps it in a shared DatabaseHandle. RecordSet::Open takes its own
 * reference to that handle, locks the handle's mutex and has Materialise copy every row into flat
 * buffers, so later reads touch neither SQLite nor a lock. Update writes pending changes to the
 * one table behind the rows, then StoreRow reads the stored row back into those buffers. Failures
 * pass through Fail to the program-wide reporter, and a connection failure is reported once
 * through TakeUnreportedFailure.
 */
#include "platform/database.h"

#include <QFile>
#include <QMetaType>

#include <limits>

#include <sqlite3.h>

#include "platform/checked_file.h"

namespace lunavex {

namespace {

// The decimal number of text[from, from + count), or -1 when a byte there is
// no digit.
int Digits(QByteArrayView text, qsizetype from, qsizetype count) {
  // Callers ask for at most four digits, so value cannot overflow; "07" gives 7 and "0x" gives -1.
  int value = 0;
  for (qsizetype i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "yyyy-MM-dd", alone or followed by " " or "T" and "HH:mm", "HH:mm:ss" or
// "HH:mm:ss.zzz", read by hand (a general date parse per row is most of a
// list load). The reading is held as UTC: a local time would move a reading
// of the repeated hour of a fall-back, or lose one in the hour that a
// spring-forward skips.
QDateTime ClockReading(QByteArrayView text) {
  const qsizetype n = text.size();
  // Only these four lengths are accepted, so every fixed index read below is inside the text: 10
  // is the date alone, 16 adds minutes, 19 seconds and 23 milliseconds.
  if (n != 10 && n != 16 && n != 19 && n != 23) return {};
  if (text[4] != '-' || text[7] != '-') return {};
  // A -1 from a time part is left to QTime::isValid to refuse; the date parts are checked just
  // below.
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (n > 10) {
    if ((text[10] != ' ' && text[10] != 'T') || text[13] != ':') return {};
    hour = Digits(text, 11, 2);
    minute = Digits(text, 14, 2);
    if (n > 16) {
      if (text[16] != ':') return {};
      second = Digits(text, 17, 2);
    }
    if (n > 19) {
      if (text[19] != '.') return {};
      millisecond = Digits(text, 20, 3);
    }
  }
  if (year < 0 || month < 0 || day < 0) return {};
  // QDate refuses month 0, a thirteenth month or a day past the month's end, so a text that only
  // has the right shape still yields an invalid result.
  const QDate date(year, month, day);
  if (!date.isValid() || !QTime::isValid(hour, minute, second, millisecond)) return {};
  return QDateTime(date, QTime(hour, minute, second, millisecond), Qt::UTC);
}

// How long a statement waits for another process's lock before it fails.
constexpr int kBusyTimeoutMs = 1000;
// A read-only connection maps up to this much of its file into memory, so
// that reads of its pages need no system call.
constexpr long long kReadOnlyMapBytes = 1LL << 30;

// Held while the reporter runs, so that replacing it waits for calls under
// way; recursive, so that a reporter may report or replace itself.
std::recursive_mutex& ReporterMutex() {
  // A function-local static is built once, on first use, even when several threads get here at
  // once.
  static std::recursive_mutex mutex;
  return mutex;
}

std::function<void(const QString&)>& Reporter() {
  static std::function<void(const QString&)> reporter;
  return reporter;
}

QString ErrorText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Finalizes the statement on every return path; a handle that prepare left null is passed to
// sqlite3_finalize, which ignores null.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

// Doubles each inner quote and wraps the name, so a"b becomes "a""b" and can never close the
// identifier early.
QString QuoteIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The tail after the first prepared statement; a null tail counts as empty.
bool OnlyBlanksAndSemicolons(const char* text) {
  for (; text && *text; ++text) {
    const char c = *text;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';') return false;
  }
  return true;
}

// Booleans and integer types are bound as 64-bit integers; any type not listed, such as QString,
// is bound as its UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the bytes, which are locals that
// end with this call.
int BindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
  if (value.isNull()) return sqlite3_bind_null(statement, index);
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
      return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
      const QByteArray text = value.toString().toUtf8();
      return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

// SQLite's own locking is off (it costs a lock per call): every use of the
// handle holds the mutex, so a statement and its error message are not mixed
// with another thread's.
struct DatabaseHandle {
  // Owns the sqlite3 handle, which is closed only when the last shared owner lets go, so a record
  // set still open keeps the file usable after its connection closes.
  explicit DatabaseHandle(sqlite3* handle) : db(handle) {}
  ~DatabaseHandle() { sqlite3_close_v2(db); }
  DatabaseHandle(const DatabaseHandle&) = delete;
  DatabaseHandle& operator=(const DatabaseHandle&) = delete;

  sqlite3* const db;
  std::mutex mutex;
};

void SetDatabaseErrorReporter(std::function<void(const QString&)> reporter) {
  // ReportDatabaseError holds this same mutex across its call, so taking it here waits until a
  // running reporter has returned.
  std::lock_guard<std::recursive_mutex> lock(ReporterMutex());
  Reporter() = std::move(reporter);
}

void ReportDatabaseError(const QString& message) {
  std::lock_guard<std::recursive_mutex> lock(ReporterMutex());
  // A copy: the reporter may replace itself while it runs.
  const std::function<void(const QString&)> reporter = Reporter();
  if (reporter) reporter(message);
}

// ---------------------------------------------------------------------------
// DatabaseConnection

DatabaseConnection::~DatabaseConnection() { Close(); }

bool DatabaseConnection::Connected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_ != nullptr;
}

bool DatabaseConnection::Connect(const QString& path, const QString& /*password*/, ConnectMode mode) {
  // Closing first means every failure below leaves the connection disconnected, with LastError
  // set.
  Close();
  // SQLite would wait for ever on a FIFO in the file's place.
  if (!IsRegularFileOrMissing(path)) {
    std::lock_guard<std::mutex> lock(mutex_);
    lastError_ = QStringLiteral("unable to open database file (这个位置上不是普通文件): ") + path;
    // Cleared so that the next record set to use the connection reports this new failure.
    failureReported_ = false;
    return false;
  }
  // SQLITE_OPEN_CREATE is absent, so a missing file fails; NOMUTEX leaves thread safety to
  // DatabaseHandle::mutex.
  const int flags =
      (mode == ConnectMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  sqlite3* raw = nullptr;
  const QByteArray file = QFile::encodeName(path);
  int rc = sqlite3_open_v2(file.constData(), &raw, flags, nullptr);
  QString error;
  if (rc == SQLITE_OK) {
    // Another process's lock is retried for up to kBusyTimeoutMs before a statement returns
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // A double-quoted name is always a name, never a text literal.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A written row is on the disk when its statement returns, so a crash
    // or power loss afterwards cannot take it (rollback journal, full sync).
    if (mode == ConnectMode::ReadWrite) sqlite3_exec(raw, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (mode == ConnectMode::ReadOnly) {
      // Asks SQLite to map up to kReadOnlyMapBytes of the file.
      const std::string pragma = "PRAGMA mmap_size=" + std::to_string(kReadOnlyMapBytes);
      sqlite3_exec(raw, pragma.c_str(), nullptr, nullptr, nullptr);
    }
    // Opening is lazy: read the schema now so that a file that is not a
    // database fails here. A file that is only busy stays connected.
    rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // Busy or locked is not a failure: the file is taken as a database and the connection is kept.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED) error = ErrorText(raw);
  } else {
    // raw stays null only when SQLite could not allocate its handle; otherwise it carries the open
    // error.
    error = raw ? ErrorText(raw) : QStringLiteral("out of memory");
  }
  if (!error.isEmpty()) {
    // A handle SQLite returned after a failed open must still be closed; raw may be null, which
    // sqlite3_close_v2 accepts.
    sqlite3_close_v2(raw);
    std::lock_guard<std::mutex> lock(mutex_);
    lastError_ = error + QStringLiteral(": ") + path;
    failureReported_ = false;
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // Any previous handle was released by Close at the start.
  db_ = std::make_shared<DatabaseHandle>(raw);
  lastError_.clear();
  failureReported_ = false;
  return true;
}

void DatabaseConnection::Close() {
  // Declared before the lock, so it is destroyed after the lock is released and the database
  // closes outside mutex_.
  std::shared_ptr<DatabaseHandle> db;
  std::lock_guard<std::mutex> lock(mutex_);
  db.swap(db_);
}

QString DatabaseConnection::LastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastError_;
}

void DatabaseConnection::MarkFailureReported() {
  std::lock_guard<std::mutex> lock(mutex_);
  failureReported_ = true;
}

std::shared_ptr<DatabaseHandle> DatabaseConnection::Handle() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return db_;
}

QString DatabaseConnection::TakeUnreportedFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns text only while disconnected and not yet reported, so it is reported once per failed
  // Connect.
  if (db_ || failureReported_) return {};
  failureReported_ = true;
  return lastError_.isEmpty() ? QStringLiteral("database is not connected") : lastError_;
}

// ---------------------------------------------------------------------------
// RecordSet

RecordSet::~RecordSet() { Close(); }

void RecordSet::Bind(DatabaseConnection& connection) {
  // Drops the rows of the previous binding before switching.
  Close();
  connection_ = &connection;
}

// Always returns false, so callers can write return Fail(...).
bool RecordSet::Fail(const QString& message) {
  lastError_ = message;
  if (!quiet_) ReportDatabaseError(message);
  return false;
}

bool RecordSet::Open(const QString& source, RecordSource kind, const QVariantList& values) {
  Close();
  lastError_.clear();
  if (!connection_) return Fail(QStringLiteral("record set is not bound to a connection"));
  // Holding a copy of the handle keeps the database open even if the connection closes during this
  // work.
  db_ = connection_->Handle();
  if (!db_) {
    // The failure is claimed even by a quiet record set, so after that no other record set reports
    // it.
    const QString failure = connection_->TakeUnreportedFailure();
    lastError_ = connection_->LastError();
    if (lastError_.isEmpty()) lastError_ = QStringLiteral("database is not connected");
    if (!failure.isEmpty() && !quiet_) ReportDatabaseError(failure);
    return false;
  }
  // Held through Materialise, so the statement and its error text are not mixed with another
  // thread's work on the handle.
  std::lock_guard<std::mutex> lock(db_->mutex);
  sqlite3* db = db_->db;
  bool ok = false;
  if (kind == RecordSource::TableName) {
    Statement lookup;
    sqlite3_prepare_v2(db, "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') AND name = ?1", -1,
                       &lookup.handle, nullptr);
    BindValue(lookup.handle, 1, source);
    // No row means either that no table or view has this exact name (the error code is still OK,
    // DONE or ROW) or that the lookup itself failed.
    if (sqlite3_step(lookup.handle) != SQLITE_ROW) {
      const int rc = sqlite3_errcode(db);
      ok = Fail(rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW ? QStringLiteral("no such table: ") + source
                                                                         : ErrorText(db));
    } else {
      // The name as sqlite_master stores it, not as the caller typed it.
      const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lookup.handle, 0)));
      const bool isTable = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(lookup.handle, 1)), "table") == 0;
      // A table is read with its rowid as column 0 so its rows can be changed; a view has no rowid
      // and stays read-only.
      const QString sql = (isTable ? QStringLiteral("SELECT rowid, * FROM ") : QStringLiteral("SELECT * FROM ")) +
                          QuoteIdentifier(name);
      ok = Materialise(db, sql.toStdString(), {}, isTable);
      if (ok && isTable) {
        table_ = name;
        // For a table read by name, every field is the table column of the same name.
        originColumns_ = fields_;
      }
    }
  } else if (scanning_) {
    // The scan reads through the map (fast); the map is then given up, and
    // the pages it touched with it, and made again at the next read.
    ok = Materialise(db, source.toStdString(), values, false);
    // SQLITE_FCNTL_MMAP_SIZE with -1 only reports the current limit.
    sqlite3_int64 mapped = -1;  // asks for the limit without changing it
    sqlite3_file_control(db, "main", SQLITE_FCNTL_MMAP_SIZE, &mapped);
    if (mapped > 0) {
      // Setting the limit to 0 and then back unmaps the file, releasing the touched pages; the old
      // limit maps it again on the next read.
      sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
      sqlite3_exec(db, ("PRAGMA mmap_size=" + std::to_string(mapped)).c_str(), nullptr, nullptr, nullptr);
    }
  } else {
    ok = Materialise(db, source.toStdString(), values, false);
  }
  // Close clears lastError_, so the message is saved and restored.
  if (!ok) {
    const QString error = lastError_;
    Close();
    lastError_ = error;
    return false;
  }
  open_ = true;
  return true;
}

bool RecordSet::Materialise(sqlite3* db, const std::string& sql, const QVariantList& values, bool withRowid) {
  Statement statement;
  const char* tail = nullptr;
  // tail points past the first statement, for the check that no second one follows.
  if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &statement.handle, &tail) != SQLITE_OK) {
    return Fail(ErrorText(db));
  }
  // Prepare succeeds with a null handle when the text holds only blanks or comments.
  if (!statement.handle) return Fail(QStringLiteral("the SQL text holds no statement"));
  if (!OnlyBlanksAndSemicolons(tail)) return Fail(QStringLiteral("the SQL text holds more than one statement"));
  sqlite3_stmt* st = statement.handle;
  // Every "?" marker must get a value; three markers with two values fail before anything runs.
  if (sqlite3_bind_parameter_count(st) != values.size()) {
    return Fail(QStringLiteral("the statement takes %1 values, %2 given")
                    .arg(sqlite3_bind_parameter_count(st))
                    .arg(values.size()));
  }
  for (int i = 0; i < values.size(); ++i) {
    if (BindValue(st, i + 1, values[i]) != SQLITE_OK) return Fail(ErrorText(db));
  }

  const int columns = sqlite3_column_count(st);
  const int first = withRowid ? 1 : 0;
  // With a rowid, column 0 is skipped here and read into rowids_ instead.
  for (int c = first; c < columns; ++c) {
    const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
    // Two result columns whose names differ only in case both become fields, but name lookup finds
    // the first; the second is reachable only by its place.
    if (!fieldIndex_.contains(name.toLower())) fieldIndex_.insert(name.toLower(), int(fields_.size()));
    fields_.append(name);
  }
  // Only a read-only statement with columns is checked for a rowid column.
  const int rowidColumn = withRowid ? 0 : (columns > 0 && sqlite3_stmt_readonly(st) ? FindRowidColumn(db, st) : -1);

  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    // The row's first cell is the number of cells stored so far, an index into cellEnds_ and
    // cellTypes_.
    rowFirstCell_.push_back(uint32_t(cellEnds_.size()));
    if (rowidColumn >= 0) rowids_.push_back(sqlite3_column_int64(st, rowidColumn));
    for (int c = first; c < columns; ++c) {
      if (!AppendCell(st, c)) return Fail(QStringLiteral("the result is too large"));
    }
  }
  if (rc != SQLITE_DONE) return Fail(ErrorText(db));
  // FindRowidColumn may have filled originColumns_ partly before it gave up; the rows then cannot
  // be changed, so both are cleared.
  if (rowidColumn < 0) {
    table_.clear();
    originColumns_.clear();
  }
  // The first row is current after Open.
  current_ = 0;
  return true;
}

bool RecordSet::AppendCell(sqlite3_stmt* st, int column) {
  const int type = sqlite3_column_type(st, column);
  // Integers and reals are kept as the text SQLite converts them to; a NULL has no data and size 0
  // but still takes one cell, so every row has exactly one cell per field.
  const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(st, column) : sqlite3_column_text(st, column);
  const int size = sqlite3_column_bytes(st, column);
  // Offsets are 32-bit, so the bytes of all cells together stay within 4 GiB.
  if (bytes_.size() + size_t(size) > std::numeric_limits<uint32_t>::max()) return false;
  if (data && size > 0) bytes_.append(static_cast<const char*>(data), size_t(size));
  cellEnds_.push_back(uint32_t(bytes_.size()));
  cellTypes_.push_back(uint8_t(type));
  return true;
}

int RecordSet::FindRowidColumn(sqlite3* db, sqlite3_stmt* st) {
  const int columns = sqlite3_column_count(st);
  QString table;
  for (int c = 0; c < columns; ++c) {
    const char* t = sqlite3_column_table_name(st, c);
    const char* schema = sqlite3_column_database_name(st, c);
    const char* origin = sqlite3_column_origin_name(st, c);
    // An expression column has no origin, and a column of an attached database has another schema;
    // either makes the rows unchangeable.
    if (!t || !origin || !schema || qstrcmp(schema, "main") != 0) return -1;
    const QString name = QString::fromUtf8(t);
    if (c == 0)
      table = name;
    else if (name != table)
      return -1;
    originColumns_.append(QString::fromUtf8(origin));
  }
  // The rowid is the table's only key column when that column is an INTEGER.
  Statement info;
  const QByteArray sql = (QStringLiteral("PRAGMA table_info(") + QuoteIdentifier(table) + QLatin1Char(')')).toUtf8();
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &info.handle, nullptr) != SQLITE_OK) return -1;
  QString key;
  int keys = 0;
  while (sqlite3_step(info.handle) == SQLITE_ROW) {
    // Column 5 of table_info is the column's place in the primary key, 0 for a column outside it.
    if (sqlite3_column_int(info.handle, 5) == 0) continue;
    ++keys;
    const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle, 2)));
    // Only the declared type INTEGER, in any case, makes the key the rowid; INT or BIGINT do not.
    if (type.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
      key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.handle, 1)));
    }
  }
  // A key of two or more columns, or a single key that is not INTEGER, gives -1.
  if (keys != 1 || key.isEmpty()) return -1;
  for (int c = 0; c < columns; ++c) {
    // The key column must be among the selected columns for its value to serve as the rowid.
    if (originColumns_[c].compare(key, Qt::CaseInsensitive) == 0) {
      table_ = table;
      return c;
    }
  }
  return -1;
}

int RecordSet::RecordCount() const { return open_ ? int(rowFirstCell_.size()) : 0; }

bool RecordSet::Eof() const { return !open_ || current_ >= RecordCount(); }

void RecordSet::MoveNext() {
  // Leaving a row also drops an unfinished AddNew and its pending values.
  if (open_ && current_ < RecordCount()) ++current_;
  adding_ = false;
  pending_.clear();
}

int RecordSet::FieldIndex(const QString& field) const { return fieldIndex_.value(field.toLower(), -1); }

bool RecordSet::Cell(int field, const char** text, int* size, int* type) const {
  if (!open_ || adding_ || current_ >= RecordCount() || field < 0 || field >= fields_.size()) return false;
  const size_t cell = rowFirstCell_[size_t(current_)] + size_t(field);
  // A row's cells lie next to each other in the buffers, so the cell before holds this one's
  // start. For example, a row starting at cell 6 with field 2 uses cell 8, from cellEnds_[7] to
  // cellEnds_[8].
  const uint32_t start = cell == 0 ? 0 : cellEnds_[cell - 1];
  *text = bytes_.data() + start;
  *size = int(cellEnds_[cell] - start);
  *type = cellTypes_[cell];
  // A NULL cell still fills the out values, with size 0, but returns false.
  return *type != SQLITE_NULL;
}

QString RecordSet::ReadText(const QString& field) const { return ReadText(FieldIndex(field)); }

QString RecordSet::ReadText(int field) const {
  const QByteArrayView text = ReadUtf8(field);
  return QString::fromUtf8(text.data(), text.size());
}

QByteArrayView RecordSet::ReadUtf8(int field) const {
  const char* text;
  int size, type;
  if (!Cell(field, &text, &size, &type)) return {};
  return QByteArrayView(text, size);
}

qint64 RecordSet::ReadInteger(const QString& field) const {
  const char* text;
  int size, type;
  // A blob reads as 0; a text "3.9" fails as an integer, parses as a real and gives 3.
  if (!Cell(FieldIndex(field), &text, &size, &type) || type == SQLITE_BLOB) return 0;
  const QByteArray number = QByteArray::fromRawData(text, size).trimmed();
  bool ok = false;
  const qint64 value = number.toLongLong(&ok);
  if (ok) return value;
  const double real = number.toDouble(&ok);
  return ok ? qint64(real) : 0;
}

QDateTime RecordSet::ReadDateTime(const QString& field) const { return ReadDateTime(FieldIndex(field)); }

QDateTime RecordSet::ReadDateTime(int field) const { return ClockReading(ReadUtf8(field).trimmed()); }

void RecordSet::AddNew() {
  pending_.clear();
  // Without an open record set there is no add mode, and Update then fails.
  adding_ = open_;
}

void RecordSet::WriteField(const QString& field, const QString& text) {
  if (!open_) return;
  for (auto& change : pending_) {
    // A second write to the same field, in any case, replaces the first, so each column appears
    // once in the statement.
    if (change.first.compare(field, Qt::CaseInsensitive) == 0) {
      change.second = text;
      return;
    }
  }
  pending_.emplace_back(field, text);
}

bool RecordSet::Update() {
  if (!open_) return Fail(QStringLiteral("record set is not open"));
  // Checked before table_, so a statement that returned no fields succeeds and discards any
  // pending changes.
  if (fields_.isEmpty()) {  // a statement without rows: nothing to store
    pending_.clear();
    adding_ = false;
    return true;
  }
  if (!adding_ && pending_.empty()) return true;
  if (table_.isEmpty()) {
    return Fail(QStringLiteral("these rows cannot be changed: they do not come from one table with its key"));
  }
  if (!adding_ && current_ >= RecordCount()) return Fail(QStringLiteral("there is no current row to change"));

  QStringList columns;
  for (const auto& change : pending_) {
    const int index = FieldIndex(change.first);
    // A field maps to the table column behind it; a name that is not a field is used as given, and
    // the database rejects it if the table lacks it.
    columns.append(QuoteIdentifier(index >= 0 ? originColumns_[index] : change.first));
  }
  QString sql;
  if (adding_) {
    sql = QStringLiteral("INSERT INTO ") + QuoteIdentifier(table_) +
          (columns.isEmpty()
               ? QStringLiteral(" DEFAULT VALUES")
               : QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                     QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')')) +
          QStringLiteral(" RETURNING rowid");
  } else {
    // Two changes a and b give UPDATE "t" SET "a"=?,"b"=? WHERE rowid=?.
    sql = QStringLiteral("UPDATE ") + QuoteIdentifier(table_) + QStringLiteral(" SET ") +
          columns.join(QStringLiteral("=?,")) + QStringLiteral("=? WHERE rowid=?");
  }

  std::lock_guard<std::mutex> lock(db_->mutex);
  sqlite3* db = db_->db;
  // The current row's rowid; an added row's rowid comes from RETURNING.
  qint64 rowid = adding_ ? 0 : rowids_[size_t(current_)];
  {
    Statement statement;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement.handle, nullptr) != SQLITE_OK) {
      return Fail(ErrorText(db));
    }
    int index = 1;
    // Values are bound in pending_ order, the same order columns was built in, with the rowid
    // last.
    for (const auto& change : pending_) BindValue(statement.handle, index++, change.second);
    if (!adding_) sqlite3_bind_int64(statement.handle, index, rowid);
    int rc = sqlite3_step(statement.handle);
    // RETURNING gives one row; a second step is needed to reach SQLITE_DONE.
    if (adding_ && rc == SQLITE_ROW) {
      rowid = sqlite3_column_int64(statement.handle, 0);
      rc = sqlite3_step(statement.handle);
    }
    if (rc != SQLITE_DONE) return Fail(ErrorText(db));
  }
  // Taken before adding_ is reset, since StoreRow needs to know whether the row was changed or
  // added.
  const bool replace = !adding_;
  pending_.clear();
  adding_ = false;
  // The write has already succeeded here, so Update returns true whatever StoreRow returns.
  StoreRow(db, rowid, replace);
  return true;
}

bool RecordSet::StoreRow(sqlite3* db, qint64 rowid, bool replaceCurrent) {
  QStringList columns;
  // Reads the table columns in field order, so the new cells line up with fields_.
  for (const QString& column : originColumns_) columns.append(QuoteIdentifier(column));
  const QByteArray sql = (QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                          QuoteIdentifier(table_) + QStringLiteral(" WHERE rowid=?"))
                             .toUtf8();
  Statement statement;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement.handle, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_int64(statement.handle, 1, rowid);
  if (sqlite3_step(statement.handle) != SQLITE_ROW) return false;
  // New cells go at the end of the buffers; a replaced row's old cells stay there unused until
  // Close.
  const uint32_t firstCell = uint32_t(cellEnds_.size());
  for (int c = 0; c < int(originColumns_.size()); ++c) {
    if (!AppendCell(statement.handle, c)) return false;
  }
  if (replaceCurrent) {
    rowFirstCell_[size_t(current_)] = firstCell;
  } else {
    rowFirstCell_.push_back(firstCell);
    rowids_.push_back(rowid);
    // An added row goes last and becomes the current row.
    current_ = RecordCount() - 1;
  }
  return true;
}

void RecordSet::Close() {
  open_ = false;
  adding_ = false;
  pending_.clear();
  fields_.clear();
  originColumns_.clear();
  fieldIndex_.clear();
  // Swapping with empty containers frees their memory, which clear() would keep.
  std::string().swap(bytes_);
  std::vector<uint32_t>().swap(cellEnds_);
  std::vector<uint8_t>().swap(cellTypes_);
  std::vector<uint32_t>().swap(rowFirstCell_);
  std::vector<qint64>().swap(rowids_);
  current_ = 0;
  table_.clear();
  // Dropping the last reference closes the database when its connection is already closed.
  db_.reset();
}

}  // namespace lunavex
