#pragma once
// What tells one version of a file at a path from another: a replacement or
// a change gives other values (a write that keeps the size within the
// times' resolution excepted).
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lunavex {

struct FileStamp {
  qint64 Device = 0;
  qint64 Inode = 0;
  qint64 Size = -1;
  qint64 ModifiedSeconds = 0;
  qint64 ModifiedNanoseconds = 0;
  qint64 ChangedSeconds = 0;
  qint64 ChangedNanoseconds = 0;
  bool Regular = false;  // a regular file, not a folder, FIFO or device
  bool operator==(const FileStamp&) const = default;
};

// The stamp of what stands at path, a link followed; nullopt where nothing does.
std::optional<FileStamp> StampOfFile(const QString& path);

}  // namespace lunavex
