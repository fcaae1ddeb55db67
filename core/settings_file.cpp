/*
 * Reads and writes settings keys through an ini profile file, in the section named by
 * SoftwareName. Each call normally makes its own ProfileFile. While a SettingsReadOnce lives on
 * the thread, calls for the same path share the thread_local read it holds. Bool and int settings
 * are stored as text and converted on the way in and out.
 */
#include "core/settings_file.h"

#include <QFile>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

#include <sys/stat.h>

#include "core/globals.h"
#include "platform/checked_file.h"
#include "platform/ini.h"

namespace lunavex {

namespace {
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");

// The read of the innermost SettingsReadOnce of this thread.
thread_local std::optional<ini::ProfileFile> scopeRead;

// The file a read or write goes through: the scope's read when it is of
// path, else a read of its own into *own.
ini::ProfileFile& FileFor(const QString& path, std::optional<ini::ProfileFile>& own) {
  // A scope read of another path, as when SettingsFilePath changed after the scope began, is
  // passed over and a fresh read is made.
  if (scopeRead && scopeRead->Path() == path) return *scopeRead;
  return own.emplace(path, kSettingsFileLimit);
}
}  // namespace

bool IsTrueText(const QString& text) { return text == kTrue; }

QString BoolText(bool value) { return value ? kTrue : kFalse; }

QString ReadSetting(const QString& key, const QString& defaultValue) {
  const ProgramGlobals& globals = Globals();
  // With no settings path set, every read gives the default and every write reports failure.
  if (globals.SettingsFilePath.isEmpty()) return defaultValue;
  std::optional<ini::ProfileFile> own;
  return FileFor(globals.SettingsFilePath, own).Read(globals.SoftwareName, key, defaultValue);
}

bool WriteSetting(const QString& key, const QString& value) {
  const ProgramGlobals& globals = Globals();
  if (globals.SettingsFilePath.isEmpty()) return false;
  std::optional<ini::ProfileFile> own;
  return bool(FileFor(globals.SettingsFilePath, own).Write(globals.SoftwareName, {{key, value}}));
}

QStringList WriteSettings(const QList<std::pair<QString, QString>>& keys) {
  const ProgramGlobals& globals = Globals();
  QList<std::pair<QString, QString>> writable;
  for (const auto& [key, value] : keys) {
    // Keys the profile format refuses are dropped before the single write, so one bad key does not
    // stop the rest being saved.
    if (ini::CanWriteProfileString(globals.SoftwareName, key, value)) writable.append({key, value});
  }
  bool written = false;
  if (!globals.SettingsFilePath.isEmpty() && !writable.isEmpty()) {
    std::optional<ini::ProfileFile> own;
    written = bool(FileFor(globals.SettingsFilePath, own).Write(globals.SoftwareName, writable));
  }
  QStringList failed;
  // A refused key is always listed; when the write failed, or nothing was writable, every key is
  // listed.
  for (const auto& [key, value] : keys) {
    if (!written || !ini::CanWriteProfileString(globals.SoftwareName, key, value)) failed << key;
  }
  return failed;
}

bool ReadBoolSetting(const QString& key, bool defaultValue) {
  return IsTrueText(ReadSetting(key, BoolText(defaultValue)));
}

bool WriteBoolSetting(const QString& key, bool value) { return WriteSetting(key, BoolText(value)); }

int ReadIntSetting(const QString& key, int defaultValue) {
  const QString text = ReadSetting(key, QString::number(defaultValue)).trimmed();
  bool ok = false;
  // Read as a C-locale number so "-3.7" parses whatever the system locale; the fraction is dropped
  // below.
  const double number = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(number)) return defaultValue;
  const double whole = std::trunc(number);
  // Range is checked on the truncated double before the cast, since converting an out-of-range
  // double to int is undefined; "3000000000" gives the default.
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(whole);
}

bool WriteIntSetting(const QString& key, int value) { return WriteSetting(key, QString::number(value)); }

// Only the outermost scope on a thread makes the read; an inner one finds scopeRead set and keeps
// outer_ false.
SettingsReadOnce::SettingsReadOnce() : outer_(!scopeRead) {
  if (outer_) scopeRead.emplace(Globals().SettingsFilePath, kSettingsFileLimit);
}

SettingsReadOnce::~SettingsReadOnce() {
  // Only the outer scope clears the read, so an inner scope ending leaves the outer one's read in
  // use.
  if (outer_) scopeRead.reset();
}

QString SetAsideOversizedSettingsFile() {
  const QString path = Globals().SettingsFilePath;
  struct stat info;
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return QString();
  // A FIFO, a folder or a file within the limit is left alone; only a regular file over 1 MiB is
  // renamed.
  if (!S_ISREG(info.st_mode) || info.st_size <= kSettingsFileLimit) return QString();
  return RenameAside(path, kSetAsideSuffix);
}

}  // namespace lunavex
