/*
 * Writes, creates and reads files through POSIX calls so that a target is only ever swapped whole.
 * WriteFileChecked and CreateFileChecked write into a temporary file beside the target and rename
 * it into place; CreateFileChecked does so without replacing a file that is already there.
 * ReadFileChecked reads only regular files, up to an optional size bound. Failures come back as an
 * errno with a Chinese reason from FileErrorReason. A process-wide fault, installed by
 * ScopedFileWriteFault and guarded by a mutex, can make writes, syncs or closes of matching paths
 * fail at a chosen point, and every failure it injects is counted.
 */
#include "platform/checked_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lunavex {

namespace {

// EISDIR stands for every target that is not a regular file; the reason
// says which.
const QString kNotRegularReason = QStringLiteral("这个位置上不是普通文件，而是文件夹、管道或设备");

// The one fault that may be set, and the failures counted while it applies; both are read and
// written only under mutex.
struct FaultState {
  std::mutex mutex;
  std::optional<FileWriteFault> fault;
  int failures = 0;
};

// A function-local static is built on first use, whatever the order of static initialization, and
// all threads share it.
FaultState& Faults() {
  static FaultState state;
  return state;
}

// The fault that applies to a write of path, if any.
std::optional<FileWriteFault> FaultFor(const QString& path) {
  FaultState& state = Faults();
  std::lock_guard<std::mutex> lock(state.mutex);
  // A fault without an Applies predicate applies to every path. The fault is copied out, so the
  // lock is not held during the write.
  if (!state.fault || (state.fault->Applies && !state.fault->Applies(path))) return std::nullopt;
  return state.fault;
}

void CountFailure() {
  FaultState& state = Faults();
  std::lock_guard<std::mutex> lock(state.mutex);
  ++state.failures;
}

class Descriptor {
 public:
  // Owns one descriptor, with -1 meaning none; the destructor closes only a descriptor of 0 or
  // more.
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; the errno of a failed close, else 0.
  int Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor never closes the descriptor a second time, even
    // when close fails.
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// An explicit reason replaces the one FileErrorReason gives for error, as kNotRegularReason does
// for EISDIR.
FileWriteResult Failed(int error, const QString& reason = QString()) {
  FileWriteResult result;
  result.Error = error;
  result.Reason = reason.isEmpty() ? FileErrorReason(error) : reason;
  return result;
}

// 0 when every byte was written, else the errno.
int WriteAll(int fd, const QByteArray& bytes, const std::optional<FileWriteFault>& fault) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  qint64 done = 0;
  while (left > 0) {
    qint64 chunk = left;
    // With a write fault, at most BytesBefore bytes go out before its error is returned. With
    // BytesBefore 10 and 25 bytes, one write of 10 is asked, and the next round returns Error. An
    // empty write never meets the fault.
    if (fault && fault->At == FileWriteFault::Write) {
      if (done >= fault->BytesBefore) return fault->Error;
      chunk = std::min(chunk, fault->BytesBefore - done);
    }
    const ssize_t written = ::write(fd, data, size_t(chunk));
    // An interrupted write is retried; a short write advances data and loops for the rest.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write of zero bytes would loop forever, so it is reported as EIO.
    if (written == 0) return EIO;
    data += written;
    left -= written;
    done += written;
  }
  return 0;
}

QString RandomSuffix() {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString suffix = QStringLiteral(".");
  // The suffix is a dot and six of the 36 letters and digits, such as ".k3x9a0".
  for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(36)]);
  return suffix;
}

// A new file beside target, opened for writing; its path in *name.
int CreateBeside(const QString& target, QByteArray* name, int* error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *name = QFile::encodeName(target + RandomSuffix());
    // O_EXCL fails with EEXIST when the name is taken, and another suffix is then tried, up to 100
    // times. O_NOFOLLOW refuses a link placed at the name.
    const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0) return fd;
    // Any other error ends the attempts at once.
    if (errno != EEXIST) {
      *error = errno;
      return -1;
    }
  }
  *error = EEXIST;
  return -1;
}

// Syncing the folder makes a rename or new name in it durable; a folder that cannot be opened is
// skipped.
void SyncFolderOf(const QString& path) {
  const Descriptor folder(
      ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

// lstat is used, so a dangling link counts as existing.
bool Exists(const QByteArray& path) {
  struct stat info;
  return ::lstat(path.constData(), &info) == 0;
}

// Writes every byte and syncs them; 0, or the errno of the failure.
int WriteAndSync(int fd, const QByteArray& bytes, const std::optional<FileWriteFault>& fault) {
  int error = WriteAll(fd, bytes, fault);
  if (error == 0) {
    // A sync fault turns a complete write into the fault's error without calling fsync.
    if (fault && fault->At == FileWriteFault::Sync)
      error = fault->Error;
    else if (::fsync(fd) != 0)
      error = errno;
  }
  // Any failure while a fault applies is counted, injected or not.
  if (error != 0 && fault) CountFailure();
  return error;
}

FileCreateResult CreateOutcome(FileCreateOutcome outcome, int error = 0) {
  FileCreateResult result;
  result.Outcome = outcome;
  // Error and Reason are set only for Failed; Created and Existed carry 0 and no reason.
  result.Error = outcome == FileCreateOutcome::Failed ? error : 0;
  if (outcome == FileCreateOutcome::Failed) result.Reason = FileErrorReason(error);
  return result;
}

// Renames without replacing a file that appeared meanwhile.
FileCreateResult RenameNoReplace(const QByteArray& from, const QByteArray& to) {
  // RENAME_NOREPLACE makes the kernel refuse with EEXIST, in one step, when to exists.
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
    return CreateOutcome(FileCreateOutcome::Created);
  }
  if (errno == EEXIST) return CreateOutcome(FileCreateOutcome::Existed);
  // EINVAL or ENOSYS mean the flag is not supported; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return CreateOutcome(FileCreateOutcome::Failed, errno);
  // A file system without the no-replace rename: a hard link refuses to replace too.
  if (::link(from.constData(), to.constData()) == 0) {
    ::unlink(from.constData());
    return CreateOutcome(FileCreateOutcome::Created);
  }
  // link fails with EEXIST when to exists.
  if (errno == EEXIST) return CreateOutcome(FileCreateOutcome::Existed);
  // When link fails for another reason, to is checked by lstat, and a plain rename is the last
  // way.
  if (Exists(to)) return CreateOutcome(FileCreateOutcome::Existed);
  if (::rename(from.constData(), to.constData()) != 0) return CreateOutcome(FileCreateOutcome::Failed, errno);
  return CreateOutcome(FileCreateOutcome::Created);
}

}  // namespace

// The target ends up holding either its old content or all of bytes. Kept also syncs the file and
// then its folder; Working does neither.
FileWriteResult WriteFileChecked(const QString& path, const QByteArray& bytes, FileDurability durability,
                                 LinkAtPath link) {
  // An empty path is reported as ENOENT, the same as a missing folder.
  if (path.isEmpty()) return Failed(ENOENT);
  const std::optional<FileWriteFault> fault = FaultFor(path);

  QString target = path;
  const QByteArray name = QFile::encodeName(path);
  struct stat old;
  bool existed = false;
  if (link == LinkAtPath::Replace) {
    // A link is no file of ours: the new file takes its place, with the
    // usual permissions.
    existed = ::lstat(name.constData(), &old) == 0;
    if (existed && S_ISLNK(old.st_mode)) existed = false;
  } else {
    // Without Replace, stat follows a link, and for an existing link the new file is renamed onto
    // the file it points at, so the link itself stays.
    existed = ::stat(name.constData(), &old) == 0;
    if (existed && QFileInfo(path).isSymLink()) target = QFileInfo(path).canonicalFilePath();
  }
  // A directory, pipe or device at the target is refused before any temporary file is made.
  if (existed && !S_ISREG(old.st_mode)) return Failed(EISDIR, kNotRegularReason);
  if (target.isEmpty()) return Failed(ENOENT);

  QByteArray temporary;
  int error = 0;
  Descriptor file(CreateBeside(target, &temporary, &error));
  if (file.get() < 0) return Failed(error);
  const auto discard = [&temporary](int failure) {
    ::unlink(temporary.constData());
    return Failed(failure);
  };
  // The new file takes over the old one's permission bits, including setuid, setgid and sticky,
  // because the rename puts it in the old one's place.
  if (existed) ::fchmod(file.get(), old.st_mode & 07777);

  error =
      durability == FileDurability::Kept ? WriteAndSync(file.get(), bytes, fault) : WriteAll(file.get(), bytes, fault);
  // WriteAndSync counts its own failures but a plain WriteAll does not, so the Working path counts
  // here.
  if (error != 0 && fault && durability == FileDurability::Working) CountFailure();
  if (error == 0) {
    error = file.Close();
    if (error == 0 && fault && fault->At == FileWriteFault::Close) {
      error = fault->Error;
      CountFailure();
    }
  }
  // On any failure the temporary file is unlinked and the target stays untouched.
  if (error != 0) return discard(error);
  // rename replaces the target in one step; if it fails, the temporary file is removed and the old
  // content stays.
  if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) return discard(errno);
  if (durability == FileDurability::Kept) SyncFolderOf(target);
  FileWriteResult result;
  result.Written = true;
  return result;
}

// Creates path with bytes only when no file is there yet. The bytes go to path + ".part" under an
// exclusive flock, are synced, and are renamed into place without replacing. Existed tells that
// path was already there. A beforeRename that returns false gives Failed with EINTR, and nothing
// is renamed.
FileCreateResult CreateFileChecked(const QString& path, const QByteArray& bytes,
                                   const std::function<bool()>& beforeRename) {
  if (path.isEmpty()) return CreateOutcome(FileCreateOutcome::Failed, ENOENT);
  const std::optional<FileWriteFault> fault = FaultFor(path);
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".part"));
  // After five rounds in which the .part file was renamed away under the lock, EAGAIN is returned.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Exists(target)) return CreateOutcome(FileCreateOutcome::Existed);
    // There is no O_EXCL, so a .part file that another start is writing is opened as well and its
    // lock is waited for. O_NONBLOCK keeps the open from waiting on a pipe, and O_NOFOLLOW refuses
    // a link.
    const Descriptor file(::open(temporary.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    if (file.get() < 0) return CreateOutcome(FileCreateOutcome::Failed, errno);
    struct stat opened, named;
    if (::fstat(file.get(), &opened) != 0) return CreateOutcome(FileCreateOutcome::Failed, errno);
    if (!S_ISREG(opened.st_mode)) return CreateOutcome(FileCreateOutcome::Failed, EISDIR);
    // Another start of the program writing the same file is waited for.
    if (::flock(file.get(), LOCK_EX) != 0) return CreateOutcome(FileCreateOutcome::Failed, errno);
    // After the lock, the name must still lead to the opened file, with the same inode and device.
    // Otherwise the holder renamed it, and the next round opens the name afresh.
    if (::stat(temporary.constData(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
      continue;  // that start renamed it meanwhile
    }
    // The holder may have finished, in which case its file stands and this .part is removed.
    if (Exists(target)) {
      ::unlink(temporary.constData());
      return CreateOutcome(FileCreateOutcome::Existed);
    }
    // Truncating drops whatever an interrupted earlier write left in the .part file.
    int error = ::ftruncate(file.get(), 0) == 0 ? WriteAndSync(file.get(), bytes, fault) : errno;
    if (error != 0) {
      ::unlink(temporary.constData());
      return CreateOutcome(FileCreateOutcome::Failed, error);
    }
    if (beforeRename && !beforeRename()) return CreateOutcome(FileCreateOutcome::Failed, EINTR);
    const FileCreateResult result = RenameNoReplace(temporary, target);
    // Only a created file's folder is synced. When the target appeared meanwhile, the .part file
    // is removed.
    if (result.Outcome != FileCreateOutcome::Created)
      ::unlink(temporary.constData());
    else
      SyncFolderOf(path);
    return result;
  }
  return CreateOutcome(FileCreateOutcome::Failed, EAGAIN);
}

// maxBytes below 0 means no bound. Missing covers ENOENT and, at stat, ENOTDIR; NotRegular covers
// any other type; TooLarge covers a file over maxBytes. Bytes is always empty on failure.
FileReadResult ReadFileChecked(const QString& path, qint64 maxBytes) {
  FileReadResult result;
  const auto fail = [&result](FileReadStatus status, int error) {
    result.Status = status;
    result.Error = error;
    result.Reason = status == FileReadStatus::NotRegular ? kNotRegularReason
                    : status == FileReadStatus::Failed   ? FileErrorReason(error)
                                                         : QString();
    // TooLarge gets the EFBIG reason instead of the empty one set above.
    if (status == FileReadStatus::TooLarge) result.Reason = FileErrorReason(EFBIG);
    result.Bytes.clear();
    return result;
  };
  if (path.isEmpty()) return fail(FileReadStatus::Missing, ENOENT);
  const QByteArray name = QFile::encodeName(path);
  // The type is looked at before the open, so that no device is ever opened,
  // and again on the open file, which may have been swapped meanwhile.
  struct stat info;
  if (::stat(name.constData(), &info) != 0) {
    const int error = errno;
    return fail(error == ENOENT || error == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed, error);
  }
  if (!S_ISREG(info.st_mode)) return fail(FileReadStatus::NotRegular, EISDIR);
  // O_NONBLOCK and O_NOCTTY keep the open from waiting or taking a terminal if a device was
  // swapped in after stat.
  Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    const int error = errno;
    return fail(error == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed, error);
  }
  if (::fstat(file.get(), &info) != 0) return fail(FileReadStatus::Failed, errno);
  if (!S_ISREG(info.st_mode)) return fail(FileReadStatus::NotRegular, EISDIR);
  if (maxBytes >= 0 && info.st_size > maxBytes) return fail(FileReadStatus::TooLarge, EFBIG);

  QByteArray bytes;
  // st_size only sizes the buffer. Reading goes on to end of file and checks the bound after each
  // block, so with maxBytes 100 a file that grows to 150 while it is read still ends as TooLarge.
  bytes.reserve(qsizetype(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(FileReadStatus::Failed, errno);
    if (got == 0) break;
    bytes.append(buffer, got);
    if (maxBytes >= 0 && bytes.size() > maxBytes) return fail(FileReadStatus::TooLarge, EFBIG);
  }
  result.Status = FileReadStatus::Read;
  result.Bytes = std::move(bytes);
  return result;
}

// Moves path to path + suffix, or to path + suffix + n for n from 2 to 999, and never replaces a
// file. With path "x", suffix ".bak" and "x.bak" taken, "x.bak2" is tried next. It returns the new
// name, or an empty text when renaming fails or all 999 names are taken.
QString RenameAside(const QString& path, const QString& suffix) {
  if (path.isEmpty()) return QString();
  const QByteArray from = QFile::encodeName(path);
  for (int n = 1; n < 1000; ++n) {
    const QString aside = path + suffix + (n > 1 ? QString::number(n) : QString());
    const FileCreateResult renamed = RenameNoReplace(from, QFile::encodeName(aside));
    if (renamed.Outcome == FileCreateOutcome::Created) return aside;
    if (renamed.Outcome == FileCreateOutcome::Failed) return QString();
  }
  return QString();
}

// Gives true for a regular file, following links, or for a missing path. Gives false for other
// types and for any other stat error, such as EACCES.
bool IsRegularFileOrMissing(const QString& path) {
  struct stat info;
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

// Known errnos get fixed texts, and 0 gives an empty text; any other errno gives its number and
// the system's text.
QString FileErrorReason(int error) {
  switch (error) {
    case 0:
      return QString();
    case ENOSPC:
      return QStringLiteral("磁盘空间不足");
    case EDQUOT:
      return QStringLiteral("超出了磁盘配额");
    case EACCES:
    case EPERM:
      return QStringLiteral("没有访问权限");
    case EROFS:
      return QStringLiteral("磁盘是只读的");
    case EISDIR:
      return QStringLiteral("这个位置上是一个文件夹");
    case ENOENT:
      return QStringLiteral("文件夹不存在");
    case ENOTDIR:
      return QStringLiteral("路径中有一级不是文件夹");
    case EIO:
      return QStringLiteral("磁盘读写出错");
    case ENAMETOOLONG:
      return QStringLiteral("文件名太长");
    case EFBIG:
      return QStringLiteral("文件太大");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("同时打开的文件太多");
    default:
      return QStringLiteral("系统错误 %1（%2）").arg(error).arg(qt_error_string(error));
  }
}

// Installs the fault for all threads and resets the failure count. A second scope replaces the
// first, and either destructor removes whatever fault is set.
ScopedFileWriteFault::ScopedFileWriteFault(FileWriteFault fault) {
  FaultState& state = Faults();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.fault = std::move(fault);
  state.failures = 0;
}

ScopedFileWriteFault::~ScopedFileWriteFault() {
  FaultState& state = Faults();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.fault.reset();
}

// Counts failures since the last ScopedFileWriteFault was constructed.
int ScopedFileWriteFault::Failures() const {
  FaultState& state = Faults();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.failures;
}

}  // namespace lunavex
