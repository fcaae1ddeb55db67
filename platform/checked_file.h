#pragma once
// The one path by which the program writes and reads its own files.
//
// A write goes to a new file beside the target, every byte is checked on the
// way (write, and for a kept file the sync to the disk, and close), and only
// then is the new file renamed over the target. A failure anywhere removes
// the new file and leaves the old one as it was, byte for byte.
//
// A read opens without waiting (O_NONBLOCK) and refuses at once anything that
// is not a regular file: a FIFO, a folder or a device in the file's place is
// never waited on. Writes refuse such a target as well.
#include <QByteArray>
#include <QString>

#include <functional>

namespace lunavex {

enum class FileDurability {
  Kept,     // synced to the disk before it replaces the old file
  Working,  // a working file that is deleted again soon: checked, never synced
};

struct FileWriteResult {
  bool Written = false;
  int Error = 0;   // errno of the failure; 0 when written
  QString Reason;  // the failure as a short Chinese text for the user; "" when written
  explicit operator bool() const { return Written; }
};

// What a write does with a symbolic link at the path it writes.
enum class LinkAtPath {
  // The settings file and the files the user names in a dialog: users keep
  // such files as links, so the file that the link names is replaced.
  Follow,
  // The program's own working files in its data folder (the line counts
  // beside the poem database, the share page, the candidate files, the card
  // snapshot and the last card poem): the link itself is replaced by a
  // regular file, and whatever it named stays as it was.
  Replace,
};

// Replaces the file at path with bytes (creating it when missing); link says
// what a symbolic link at path stands for. A new file gets the usual
// permissions (0666 less the umask); a replaced one keeps its own.
FileWriteResult WriteFileChecked(const QString& path, const QByteArray& bytes,
                                 FileDurability durability = FileDurability::Kept,
                                 LinkAtPath link = LinkAtPath::Follow);

enum class FileCreateOutcome { Created, Existed, Failed };

struct FileCreateResult {
  FileCreateOutcome Outcome = FileCreateOutcome::Failed;
  int Error = 0;   // errno when Failed
  QString Reason;  // the failure in Chinese when Failed
};

// Creates the file at path with bytes, whole or not at all, and never
// replaces a file that is there (it reports Existed). The bytes go to
// path + ".part" (a leftover one from an interrupted start is replaced; two
// starts writing it take turns), are synced and renamed to path.
// beforeRename runs just before the rename; false stops the write there, as
// an interruption would.
FileCreateResult CreateFileChecked(const QString& path, const QByteArray& bytes,
                                   const std::function<bool()>& beforeRename = {});

enum class FileReadStatus { Read, Missing, NotRegular, TooLarge, Failed };

struct FileReadResult {
  FileReadStatus Status = FileReadStatus::Failed;
  QByteArray Bytes;  // the whole file when Status is Read
  int Error = 0;     // errno when Status is Failed
  QString Reason;    // the failure in Chinese; "" when read or missing
  bool Read() const { return Status == FileReadStatus::Read; }
};

// No limit on the size of a file read.
constexpr qint64 kAnyFileSize = -1;

// Reads the whole file at path. maxBytes bounds a file that may grow or be
// large (kAnyFileSize for none).
FileReadResult ReadFileChecked(const QString& path, qint64 maxBytes = kAnyFileSize);

// Renames what stands at path (a link stays a link) to the first free name
// of path + suffix, path + suffix + "2", path + suffix + "3" ...; a file is
// never replaced. The new path, or "" when nothing could be renamed.
QString RenameAside(const QString& path, const QString& suffix);

// True when path names nothing or a regular file (links followed): a file
// that may be opened by a library that would wait on a FIFO.
bool IsRegularFileOrMissing(const QString& path);

// The Chinese text of an errno for a message box ("磁盘空间不足" for ENOSPC ...).
QString FileErrorReason(int error);

// Test seam: while one exists, each write of WriteFileChecked to a path that
// Applies accepts (every path when Applies is empty) fails with Error at the
// step named. At Write it fails once BytesBefore bytes of the new file are
// written and more are to come (a disk with room for BytesBefore bytes).
struct FileWriteFault {
  enum Step { Write, Sync, Close };
  Step At = Write;
  int Error = 28;  // ENOSPC
  qint64 BytesBefore = 0;
  std::function<bool(const QString& path)> Applies;
};

class ScopedFileWriteFault {
 public:
  explicit ScopedFileWriteFault(FileWriteFault fault);
  ~ScopedFileWriteFault();
  ScopedFileWriteFault(const ScopedFileWriteFault&) = delete;
  ScopedFileWriteFault& operator=(const ScopedFileWriteFault&) = delete;
  // How many writes the fault has failed so far.
  int Failures() const;
};

}  // namespace lunavex
