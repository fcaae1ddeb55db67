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

QString ChooseSettingsFilePath();
QString GetDataRoot();
QString GetFallbackDataRoot();
QString GetSystemSettingsFilePath();

// Writes the notice file "用户注意.txt" into folder; true when it was written.
bool WriteDataFolderNotice(const QString& folder);

// DataFolder := GetDataRoot() + SoftwareName + "/", created. False when the
// folder could not be created or written, so the caller can tell the user.
bool CreateDataFolder();

}  // namespace lunavex
