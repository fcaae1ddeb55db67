#pragma once
// Program-wide values shared between windows. Set on the window thread;
// workers only read the folder and path values, which are fixed before any
// worker starts.
#include <QString>
#include <QStringList>

namespace lunavex {

struct ProgramGlobals {
  // Identity and places (set by the main window's created handler).
  QString SoftwareName;
  QString VersionText;
  QString SettingsFilePath;
  QString DataFolder;          // ends in "/"
  QString PoemDatabasePath;
  QString CustomDatabasePath;
  QString SiteFolder;
  QString SoftwareSiteUrl;     // ends in "/"

  // Hand-offs to windows, set just before the window is opened.
  QString CardPoemText;        // lines joined by CRLF
  QString CardModeText;
  QString WebPageTitle;
  QString WebPageUrl;
  int LookupTabIndex = 0;
  QString HistoryPageRecord;
  QString ChosenStarSign;
};

// The one instance.
ProgramGlobals& Globals();

}  // namespace lunavex
