#pragma once
// One key of the settings file: section SoftwareName of the file at
// SettingsFilePath. Every read passes the default that a missing file or key
// gives; every write goes to the file at once.
#include <QString>

namespace lunavex {

// True exactly when text is "真".
bool IsTrueText(const QString& text);

// "真" or "假".
QString BoolText(bool value);

QString ReadSetting(const QString& key, const QString& defaultValue);
bool WriteSetting(const QString& key, const QString& value);

// Stored as "真" / "假"; any other stored text reads as false.
bool ReadBoolSetting(const QString& key, bool defaultValue);
bool WriteBoolSetting(const QString& key, bool value);

// Stored as decimal text. A fraction is dropped toward zero ("-3.7" gives
// -3); text that is no number, or out of range, gives the default.
int ReadIntSetting(const QString& key, int defaultValue);
bool WriteIntSetting(const QString& key, int value);

}  // namespace lunavex
