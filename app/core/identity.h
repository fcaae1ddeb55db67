#pragma once
// Software identity, the data folder and the place of the settings file.
// Paths are absolute and folder paths end in "/".
#include <QString>

namespace lunavex {

// Sets SoftwareName, SettingsFilePath (by settingsMode), VersionText ("1.0"
// when versionGiven is false) and PoemDatabasePath in Globals().
void SetSoftwareIdentity(const QString& softwareName, int settingsMode, const QString& versionText,
                         bool versionGiven, const QString& databasePath);

// SoftwareName + " v" + VersionText; "" (after a message box) when no name is set.
QString MakeCaptionText();

QString ChooseSettingsFilePath();
QString GetDataRoot();
QString GetFallbackDataRoot();
QString GetSystemSettingsFilePath();

// Writes the notice file "用户注意.txt" into folder; true when it was written.
bool WriteDataFolderNotice(const QString& folder);

}  // namespace lunavex
