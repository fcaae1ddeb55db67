/*
 * Reads one stat of a path into a FileStamp: device, inode, size, both times to the nanosecond and
 * whether it is a regular file.
 */
#include "platform/file_stamp.h"

#include <QFile>

#include <sys/stat.h>

namespace lunavex {

std::optional<FileStamp> StampOfFile(const QString& path) {
  struct stat info {};
  // Any stat failure gives nullopt.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  return FileStamp{qint64(info.st_dev),          qint64(info.st_ino),          qint64(info.st_size),
                   qint64(info.st_mtim.tv_sec),  qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
                   qint64(info.st_ctim.tv_nsec), S_ISREG(info.st_mode)};
}

}  // namespace lunavex
