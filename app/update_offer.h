#pragma once
// An update offer of the main window: the versions, the download address,
// who asks, and how it ended.
#include <QString>

namespace lunavex {

// Who asks for the offer; it decides what the user is told and asked.
enum class UpdateOfferKind {
  Startup,        // the start-up check: says nothing when no newer version is offered
  StartupForced,  // the start-up check, for a running version that must update: no question
  Menu,           // the menu item "软件升级": says so when the version is the latest
};

struct UpdateOffer {
  QString LatestVersion;
  QString CurrentVersion;
  QString SoftwareName;
  QString DownloadUrl;
  UpdateOfferKind Kind = UpdateOfferKind::Startup;
};

enum class UpdateOfferResult {
  NotHandedOff,  // nothing newer, declined, or the hand-off failed
  HandedOff,     // the hand-off file was written and the updater started
};

}  // namespace lunavex
