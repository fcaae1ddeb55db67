#include "platform/folders.h"

#include <QDir>
#include <QStandardPaths>

namespace lunavex::folders {

namespace {

// An XDG base folder: the variable when it holds an absolute path, else
// $HOME + fallback (relative values are ignored, as the XDG rules say).
QString XdgFolder(const char* variable, const char* homeFallback) {
  const QString value = qEnvironmentVariable(variable);
  if (!value.isEmpty() && QDir::isAbsolutePath(value)) return EnsureTrailingSlash(QDir::cleanPath(value));
  return EnsureTrailingSlash(QDir::homePath()) + QLatin1String(homeFallback);
}

}  // namespace

QString GetSpecialFolderPath(int code) {
  switch (code) {
    case kFavouritesFolder:
      return EnsureTrailingSlash(QDir::homePath());
    case kDesktopFolder:
      return EnsureTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case kWindowsFolder:
      return QDir::rootPath();
    case kSystemFolder: {
      // Always there on the original platform; a fresh home may lack it.
      const QString folder = XdgFolder("XDG_CONFIG_HOME", ".config/");
      QDir().mkpath(folder);
      return folder;
    }
    case kTempFolder:
      return GetTempFolderPath();
    default:
      return QString();
  }
}

QString GetTempFolderPath() { return EnsureTrailingSlash(QDir::tempPath()); }

QString EnsureTrailingSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

QString PreferredDataRoot() { return XdgFolder("XDG_DATA_HOME", ".local/share/") + QStringLiteral("Korvel/"); }

QString FallbackFolderName() { return QStringLiteral("韵诗"); }

QString FallbackDataRoot() { return EnsureTrailingSlash(QDir::homePath()) + FallbackFolderName() + u'/'; }

}  // namespace lunavex::folders
