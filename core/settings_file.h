#pragma once
// The keys of the settings file: section SoftwareName of the file at
// SettingsFilePath. Every read passes the default that a missing file or key
// gives; every write goes to the file at once.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace lunavex {

// True exactly when text is "真".
bool IsTrueText(const QString& text);

// "真" or "假".
QString BoolText(bool value);

QString ReadSetting(const QString& key, const QString& defaultValue);
bool WriteSetting(const QString& key, const QString& value);

// A save of several keys at one moment, in one replacement of the file: the
// file then holds what WriteSetting on each key in order would leave, and a
// failed write leaves it as it was. A key that WriteSetting would refuse
// for its name or text is left out. The keys not written, in order; none
// when all were.
QStringList WriteSettings(const QList<std::pair<QString, QString>>& keys);

// Stored as "真" / "假"; any other stored text reads as false.
bool ReadBoolSetting(const QString& key, bool defaultValue);
bool WriteBoolSetting(const QString& key, bool value);

// Stored as decimal text. A fraction is dropped toward zero ("-3.7" gives
// -3); text that is no number, or out of range, gives the default.
int ReadIntSetting(const QString& key, int defaultValue);
bool WriteIntSetting(const QString& key, int value);

// While one exists, the reads and writes above on the thread that made it
// use one read of the settings file: a window restoring or saving its
// settings reads the file once, not once per key. Each write still goes to
// the file at once. An inner one uses the outer one's read.
class SettingsReadOnce {
 public:
  SettingsReadOnce();
  ~SettingsReadOnce();
  SettingsReadOnce(const SettingsReadOnce&) = delete;
  SettingsReadOnce& operator=(const SettingsReadOnce&) = delete;

 private:
  bool outer_;
};

// Far larger than any settings file the program writes (its longest values
// are a few text boxes of at most 32,767 characters). A larger file is never
// read: it reads as missing and is not replaced.
constexpr qint64 kSettingsFileLimit = 1024 * 1024;

// The settings file's name once it is set aside: SettingsFilePath + this.
inline const QString kSetAsideSuffix = QStringLiteral(".damaged");

// When the settings file is larger than kSettingsFileLimit, renames it aside
// (SettingsFilePath + ".damaged", or a free name after it; nothing is
// deleted), so that the program goes on with the defaults and its next write
// makes a fresh file. The path it now has, for the user to be told; "" when
// there was nothing to set aside or it could not be renamed.
QString SetAsideOversizedSettingsFile();

}  // namespace lunavex
