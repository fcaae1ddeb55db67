#pragma once
// Profile (INI) files with Win32 semantics, stored as GBK text with CRLF.
#include <QByteArray>
#include <QString>

namespace lunavex::ini {

// The value of key in section, or defaultValue when the file, the section or
// the key is missing. Section and key names compare case-insensitively (ASCII).
QString ReadProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue);

// The same read from profile text held in memory (GBK bytes), for text that
// never needs to be a file.
QString ReadProfileStringFromBytes(const QByteArray& bytes, const QString& section, const QString& key,
                                   const QString& defaultValue);

// Writes key = value in section, creating the file and the section when
// missing and keeping every other line. Returns false when the file cannot
// be written, the text has no GBK form or a line break, or the key is empty
// or holds "=". The file is replaced atomically (temporary file + rename).
bool WriteProfileString(const QString& path, const QString& section, const QString& key,
                        const QString& value);

}  // namespace lunavex::ini
