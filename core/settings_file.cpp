#include "core/settings_file.h"

#include <QLocale>

#include <cmath>
#include <limits>

#include "core/globals.h"
#include "platform/ini.h"

namespace lunavex {

namespace {
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");
}  // namespace

bool IsTrueText(const QString& text) { return text == kTrue; }

QString BoolText(bool value) { return value ? kTrue : kFalse; }

QString ReadSetting(const QString& key, const QString& defaultValue) {
  const ProgramGlobals& globals = Globals();
  return ini::ReadProfileString(globals.SettingsFilePath, globals.SoftwareName, key, defaultValue);
}

bool WriteSetting(const QString& key, const QString& value) {
  const ProgramGlobals& globals = Globals();
  return ini::WriteProfileString(globals.SettingsFilePath, globals.SoftwareName, key, value);
}

bool ReadBoolSetting(const QString& key, bool defaultValue) {
  return IsTrueText(ReadSetting(key, BoolText(defaultValue)));
}

bool WriteBoolSetting(const QString& key, bool value) { return WriteSetting(key, BoolText(value)); }

int ReadIntSetting(const QString& key, int defaultValue) {
  const QString text = ReadSetting(key, QString::number(defaultValue)).trimmed();
  bool ok = false;
  const double number = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(number)) return defaultValue;
  const double whole = std::trunc(number);
  if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return defaultValue;
  return static_cast<int>(whole);
}

bool WriteIntSetting(const QString& key, int value) { return WriteSetting(key, QString::number(value)); }

}  // namespace lunavex
