#include "generation/poem_line_counts.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cstdint>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "generation/poem_query.h"
#include "platform/checked_file.h"
#include "platform/database.h"
#include "platform/file_stamp.h"

namespace lunavex {

namespace {

constexpr qint64 kStoredCountsLimit = 512;
constexpr char kStoredCountsVersion[] = "1";

// Every row of a table takes at least this many bytes of the database file
// (its two-byte pointer in the page and a cell of two bytes or more): more
// lines than the file's size allows are no counts of that file.
constexpr qint64 kLeastBytesPerLine = 4;

// What tells one database file from another at a path. The database
// header's change counter and page count catch a write that left the size
// and the (coarse) times as they were.
struct DatabaseStamp {
  FileStamp File;
  quint64 Header = 0;
  bool operator==(const DatabaseStamp&) const = default;
};

// The stamp of the regular file at path; nullopt for anything else, and for
// a database with changes still in its write-ahead log.
std::optional<DatabaseStamp> StampOf(const QString& path) {
  const std::optional<FileStamp> file = StampOfFile(path);
  if (!file || !file->Regular) return std::nullopt;
  const QByteArray name = QFile::encodeName(path);
  struct stat log {};
  if (stat((name + "-wal").constData(), &log) == 0 && log.st_size > 0) return std::nullopt;
  DatabaseStamp stamp{*file, 0};
  const int opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (opened < 0) return std::nullopt;
  unsigned char header[8] = {};
  const ssize_t read = ::pread(opened, header, sizeof header, 24);  // change counter, page count
  ::close(opened);
  if (read == ssize_t(sizeof header)) {
    for (unsigned char byte : header) stamp.Header = (stamp.Header << 8) | byte;
  }
  return stamp;
}

QList<qint64> StampFields(const DatabaseStamp& stamp) {
  return {stamp.File.Device,
          stamp.File.Inode,
          stamp.File.Size,
          stamp.File.ModifiedSeconds,
          stamp.File.ModifiedNanoseconds,
          stamp.File.ChangedSeconds,
          stamp.File.ChangedNanoseconds,
          qint64(stamp.Header)};
}

// The stored counts of the database at path when they were counted of the
// file with this stamp and are counts the file can hold.
std::optional<PoemLineCounts> StoredCounts(const QString& path, const DatabaseStamp& stamp) {
  const FileReadResult read = ReadFileChecked(StoredLineCountsPath(path), kStoredCountsLimit);
  if (!read.Read()) return std::nullopt;
  const QList<QByteArray> words = read.Bytes.trimmed().split(' ');
  const QList<qint64> expected = StampFields(stamp);
  if (words.size() != expected.size() + 3 || words.first() != kStoredCountsVersion) return std::nullopt;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    bool ok = false;
    if (words[i + 1].toLongLong(&ok) != expected[i] || !ok) return std::nullopt;
  }
  bool fiveOk = false;
  bool sevenOk = false;
  const PoemLineCounts counts{words[expected.size() + 1].toLongLong(&fiveOk),
                              words[expected.size() + 2].toLongLong(&sevenOk)};
  if (!fiveOk || !sevenOk || counts.Five < 0 || counts.Seven < 0) return std::nullopt;
  const qint64 most = stamp.File.Size / kLeastBytesPerLine;
  if (counts.Five > most || counts.Seven > most - counts.Five) return std::nullopt;
  return counts;
}

// Stores the counts for the next start. The file can always be made again:
// it is not synced, and one that cannot be written or comes back torn only
// means a count at the next start. A link in its place is replaced, never
// written through.
void StoreCounts(const QString& path, const DatabaseStamp& stamp, PoemLineCounts counts) {
  QByteArray text = kStoredCountsVersion;
  for (qint64 field : StampFields(stamp)) text += ' ' + QByteArray::number(field);
  text += ' ' + QByteArray::number(counts.Five) + ' ' + QByteArray::number(counts.Seven) + '\n';
  WriteFileChecked(StoredLineCountsPath(path), text, FileDurability::Working, LinkAtPath::Replace);
}

PoemLineCounts CountThrough(DatabaseConnection& db) {
  return {CountPoemLines(db, PoemKind::FiveCharacter), CountPoemLines(db, PoemKind::SevenCharacter)};
}

// Stores counts taken of the file at path that had the stamp before, when
// they are counts and the file stayed that file; true then.
bool StoreIfUnchanged(const QString& path, const DatabaseStamp& before, PoemLineCounts counts) {
  if (counts.Five < 0 || counts.Seven < 0 || StampOf(path) != before) return false;
  StoreCounts(path, before, counts);
  return true;
}

struct CountsAhead {
  QString Path;
  DatabaseStamp Stamp;
  PoemLineCounts Counts;
};

std::mutex& CountsAheadMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<CountsAhead>& KeptCountsAhead() {
  static std::optional<CountsAhead> kept;
  return kept;
}

}  // namespace

QString StoredLineCountsPath(const QString& path) { return path + QStringLiteral(".counts"); }

void CountPoemLinesAhead(const QString& path) {
  const std::optional<DatabaseStamp> before = StampOf(path);
  if (!before) return;
  std::optional<PoemLineCounts> counts = StoredCounts(path, *before);
  if (!counts) {
    DatabaseConnection db;
    if (!db.Connect(path, QString(), ConnectMode::ReadOnly)) return;
    counts = CountThrough(db);
    db.Close();
    if (!StoreIfUnchanged(path, *before, *counts)) return;
  }
  std::lock_guard<std::mutex> lock(CountsAheadMutex());
  KeptCountsAhead() = CountsAhead{path, *before, *counts};
}

std::optional<PoemLineCounts> LineCountsTakenAhead(const QString& path) {
  std::optional<CountsAhead> kept;
  {
    std::lock_guard<std::mutex> lock(CountsAheadMutex());
    kept = KeptCountsAhead();
  }
  if (!kept || kept->Path != path || StampOf(path) != kept->Stamp) return std::nullopt;
  return kept->Counts;
}

PoemLineCounts CountAndStorePoemLines(DatabaseConnection& db, const QString& path) {
  const std::optional<DatabaseStamp> before = StampOf(path);
  const PoemLineCounts counts = CountThrough(db);
  if (before) StoreIfUnchanged(path, *before, counts);
  return counts;
}

}  // namespace lunavex
