#include "core/databases.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/globals.h"

namespace lunavex {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool Exists(const QByteArray& path) {
  struct stat info;
  return ::lstat(path.constData(), &info) == 0;
}

bool WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

// Renames without replacing a file that appeared meanwhile.
WriteOnceResult RenameNoReplace(const QByteArray& from, const QByteArray& to) {
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
    return WriteOnceResult::Written;
  }
  if (errno == EEXIST) return WriteOnceResult::Existed;
  if (errno != EINVAL && errno != ENOSYS) return WriteOnceResult::Failed;
  // A file system without the no-replace rename: a hard link refuses to replace too.
  if (::link(from.constData(), to.constData()) == 0) {
    ::unlink(from.constData());
    return WriteOnceResult::Written;
  }
  if (errno == EEXIST) return WriteOnceResult::Existed;
  if (Exists(to) || ::rename(from.constData(), to.constData()) != 0) return WriteOnceResult::Failed;
  return WriteOnceResult::Written;
}

void SyncFolderOf(const QString& path) {
  const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0) ::fsync(folder.get());
}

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
  return check.Open(PoemColumnsSql("wuyan", 5), RecordSource::SqlText) && check.Open(PoemColumnsSql("qiyan", 7), RecordSource::SqlText);
}

// Writes the file from its image when it is missing. A failed write is not
// reported here: the connection then fails, and its first use says so.
void WriteMissingDatabase(const QString& path, const std::function<QByteArray()>& image) {
  if (path.isEmpty() || QFileInfo::exists(path) || !image) return;
  const QByteArray bytes = image();
  if (!bytes.isEmpty()) WriteFileOnce(path, bytes);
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

void OpenDatabase(RecordSet* recordSet, DatabaseConnection& connection, const QString& path,
                  const QString& password, ConnectMode mode) {
  if (!connection.Connected()) connection.Connect(path, password, mode);
  if (recordSet) recordSet->Bind(connection);
}

void PrepareDatabases(const DatabaseImages& images) {
  const QString poemPath = Globals().PoemDatabasePath;
  WriteMissingDatabase(poemPath, images.poem);
  const bool poemExisted = QFileInfo::exists(poemPath);
  // The poem database is only read; it has no password.
  OpenDatabase(nullptr, PoemDatabase(), poemPath, QString(), ConnectMode::ReadOnly);
  if (poemExisted && (!PoemDatabase().Connected() || !HasPoemTables(PoemDatabase()))) {
    const QString reason = PoemDatabase().Connected() ? QStringLiteral("它不是本程序的诗词数据库")
                                                      : PoemDatabase().LastError();
    PoemDatabase().Close();
    PoemDatabase().MarkFailureReported();
    ReportDatabaseError(QStringLiteral("诗词数据库文件无法打开：\n%1\n（%2）\n\n"
                                       "请退出本程序，删除或移走这个文件后再启动，程序会重新写出诗词数据库。")
                            .arg(poemPath, reason));
  }

  const QString customPath = Globals().CustomDatabasePath;
  WriteMissingDatabase(customPath, images.customData);
  OpenDatabase(nullptr, CustomDataDatabase(), customPath, QString());
}

WriteOnceResult WriteFileOnce(const QString& path, const QByteArray& bytes,
                              const std::function<bool()>& beforeRename) {
  const QByteArray target = QFile::encodeName(path);
  const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".part"));
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (Exists(target)) return WriteOnceResult::Existed;
    const Descriptor file(::open(temporary.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (file.get() < 0) return WriteOnceResult::Failed;
    // Another start of the program writing the same file is waited for.
    if (::flock(file.get(), LOCK_EX) != 0) return WriteOnceResult::Failed;
    struct stat opened, named;
    if (::fstat(file.get(), &opened) != 0) return WriteOnceResult::Failed;
    if (::stat(temporary.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
        named.st_dev != opened.st_dev) {
      continue;  // that start renamed it meanwhile
    }
    if (Exists(target)) {
      ::unlink(temporary.constData());
      return WriteOnceResult::Existed;
    }
    if (::ftruncate(file.get(), 0) != 0 || !WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
      ::unlink(temporary.constData());
      return WriteOnceResult::Failed;
    }
    if (beforeRename && !beforeRename()) return WriteOnceResult::Failed;
    const WriteOnceResult result = RenameNoReplace(temporary, target);
    if (result != WriteOnceResult::Written) ::unlink(temporary.constData());
    else SyncFolderOf(path);
    return result;
  }
  return WriteOnceResult::Failed;
}

}  // namespace lunavex
