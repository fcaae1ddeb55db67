#pragma once
// Profile (INI) files with Win32 semantics, stored as GBK text with CRLF.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

#include "platform/checked_file.h"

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

}  // namespace lunavex::ini
