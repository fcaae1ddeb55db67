#pragma once
// Program-wide values shared between windows. Set on the window thread;
// workers only read the folder and path values, which are fixed before any
// worker starts.
#include <QString>
#include <QStringList>

namespace lunavex {

// The history-of-the-day page of one date.
struct HistoryPage {
  QString Caption;
  QString Address;
};

struct ProgramGlobals {
  // Identity and places (set by the main window's created handler).
  QString SoftwareName;
  QString VersionText;
  QString SettingsFilePath;
  QString DataFolder;  // ends in "/"
  QString PoemDatabasePath;
  QString CustomDatabasePath;
  // The maker's addresses (core/site_addresses.h).
  QString ContentHostUrl;  // scheme and host, no trailing "/"
  QString SiteFolder;
  QString SoftwareSiteUrl;  // ends in "/"
  QString FortuneSiteUrl;

  // Hand-offs to windows, set just before the window is opened.
  QString CardPoemText;  // lines joined by CRLF
  QString CardModeText;
  QString WebPageTitle;
  QString WebPageUrl;
  int LookupTabIndex = 0;
  HistoryPage HistoryPageRecord;  // the date shown last
  int ChosenStarSign = 0;         // 1..12, or 0 when the choice was cancelled
};

// The one instance.
ProgramGlobals& Globals();

}  // namespace lunavex
