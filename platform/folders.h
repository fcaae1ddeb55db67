#pragma once
// Special folders and the data roots, mapped to their Linux places.
// Every folder path returned ends in "/".
#include <QString>

namespace lunavex::folders {

// Folder codes of GetSpecialFolderPath.
enum SpecialFolder {
  kFavouritesFolder = 2,  // $HOME/ (Linux keeps no favourites folder)
  kDesktopFolder = 3,     // the desktop location of the user's folders
  kWindowsFolder = 9,     // "/" (the system's root; its only use is its drive)
  kSystemFolder = 10,     // $XDG_CONFIG_HOME/, default ~/.config/
  kTempFolder = 11,       // GetTempFolderPath
};

// The folder of code, ending in "/"; "" for a code without a place here.
QString GetSpecialFolderPath(int code);

// QDir::tempPath() + "/".
QString GetTempFolderPath();

// The path when it ends in "/", else the path + "/" ("" gives "/").
QString EnsureTrailingSlash(const QString& path);

// The preferred data root: $XDG_DATA_HOME/Korvel/, default ~/.local/share/Korvel/.
QString PreferredDataRoot();

// Two-character folder name of the fallback data root.
QString FallbackFolderName();

// The fallback data root: $HOME/ + FallbackFolderName() + "/".
QString FallbackDataRoot();

}  // namespace lunavex::folders
