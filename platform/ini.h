#pragma once
// Profile (INI) files with Win32 semantics, stored as GBK text with CRLF.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "platform/checked_file.h"
#include "platform/file_stamp.h"

namespace lunavex::ini {

// The value of key in section, or defaultValue when the file, the section or
// the key is missing. Section and key names compare case-insensitively (ASCII).
QString ReadProfileString(const QString& path, const QString& section, const QString& key, const QString& defaultValue);

// The same read from profile text held in memory (GBK bytes), for text that
// never needs to be a file.
QString ReadProfileStringFromBytes(const QByteArray& bytes, const QString& section, const QString& key,
                                   const QString& defaultValue);

// Writes key = value in section, creating the file and the section when
// missing and keeping every other line. Returns false when the file cannot
// be written, the text has no GBK form or a line break, or the key is empty
// or holds "=". The file is replaced through WriteFileChecked: only once the
// new bytes are on the disk, else it stays as it was. A file that is there
// but cannot be read (or is no regular file) is never replaced.
bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value);
// The same, telling why a write failed.
FileWriteResult WriteProfileStringChecked(const QString& path, const QString& section, const QString& key,
                                          const QString& value);
// Several keys of one section in one replacement of the file, in order: all
// of them are written, or none.
FileWriteResult WriteProfileStringsChecked(const QString& path, const QString& section,
                                           const QList<std::pair<QString, QString>>& keys);
// False for the names and texts that WriteProfileString refuses whatever
// the file holds.
bool CanWriteProfileString(const QString& section, const QString& key, const QString& value);

// A profile file read once for a run of reads and writes (a window restoring
// or saving its settings). Reads answer from the bytes read then, as
// ReadProfileString would; each write sets its keys in them and replaces the
// file, as WriteProfileStringsChecked does. A file that another writer
// changed since is read again before a write, so that no key of theirs is
// lost.
class ProfileFile {
 public:
  // A file larger than maxBytes is not read: it reads as missing and is
  // never replaced.
  explicit ProfileFile(const QString& path, qint64 maxBytes = kAnyFileSize);

  const QString& Path() const { return path_; }
  QString Read(const QString& section, const QString& key, const QString& defaultValue) const;
  FileWriteResult Write(const QString& section, const QList<std::pair<QString, QString>>& keys);

 private:
  void Load();

  QString path_;
  qint64 maxBytes_;
  FileReadResult file_;
  // Of the file when it was read; none when missing. An own write renames a
  // new file into place, another writer changes the times or the size.
  std::optional<FileStamp> stamp_;
};

}  // namespace lunavex::ini
