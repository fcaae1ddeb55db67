#pragma once
// Software identity, the data folder and the place of the settings file.
// Paths are absolute and folder paths end in "/".
#include <QString>

#include <optional>

namespace lunavex {

// Where the settings file goes: the preferred data root when it can be
// written (else the system folder), or the system folder always.
enum class SettingsPlace { PreferredRoot, SystemFolder };

// Sets SoftwareName, SettingsFilePath (by place), VersionText ("1.0" when
// no version is given) and PoemDatabasePath in Globals().
void SetSoftwareIdentity(const QString& softwareName, SettingsPlace place, const std::optional<QString>& versionText,
                         const QString& databasePath);

// SoftwareName + " v" + VersionText; nothing when no name is set, which the
// window reports (MakeCaptionText in app/widgets/caption.h).
std::optional<QString> CaptionText();

// The preferred root (its notice file written) when it can be written, or
// when it already holds the user's files and they can be read and written;
// otherwise the system folder's file and the fallback root.
QString ChooseSettingsFilePath();
QString GetDataRoot();
QString GetFallbackDataRoot();
QString GetSystemSettingsFilePath();

// The poem database's file "藏头诗数据库.db" in a data folder (ending in "/").
QString PoemDatabasePathIn(const QString& dataFolder);

// Where softwareName's poem database lies when the data are under the
// preferred root (the usual case), known without probing any folder.
QString UsualPoemDatabasePath(const QString& softwareName);

// Writes the notice file "用户注意.txt" into folder; true when it was written.
bool WriteDataFolderNotice(const QString& folder);

struct DataFolderResult {
  bool Usable = false;  // the folder exists and can be written; else the caller tells the user
  // The folder is under the fallback root and was made just now: the data
  // moved away from the preferred root, which the caller tells the user once.
  bool MovedToFallback = false;
  // A data folder that exists but cannot be written: the one under the
  // preferred root, which the data left (or could not leave), or else the
  // one chosen when it is not usable. Empty when there is none.
  QString Unwritable;
};

// DataFolder := GetDataRoot() + SoftwareName + "/", created. A data folder
// under the preferred root that exists but cannot be written is left for
// the fallback root, as an unwritable preferred root is.
DataFolderResult CreateDataFolder();

}  // namespace lunavex
