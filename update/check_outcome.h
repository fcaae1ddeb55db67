#pragma once
// What this start's update check found: LatestVersion and LatestDownloadUrl
// of the whole program, and whether the check reached the content host. The
// start-up check stores it once; the menu check reads it. Safe to use from
// any thread; each store replaces the whole outcome.
#include <QString>

namespace lunavex {

enum class UpdateCheckState {
  NotRun,       // the start-up check has stored nothing yet
  Unreachable,  // the content host gave no answer at all
  Answered,     // the host answered (whatever the body held)
};

struct UpdateCheckOutcome {
  UpdateCheckState State = UpdateCheckState::NotRun;
  QString LatestVersion;
  QString LatestDownloadUrl;
  // The start-up check's offer has been made and answered: the check has
  // nothing more to show.
  bool OfferMade = false;
};

void StoreUpdateCheckOutcome(const UpdateCheckOutcome& outcome);
UpdateCheckOutcome LastUpdateCheckOutcome();

// What an offer does, in the order it looks at things.
enum class OfferStep {
  Nothing,          // the automatic check says nothing
  TellUpToDate,     // "您的版本是最新的!"
  TellCheckFailed,  // the menu check after a start-up check that reached no host
  Ask,              // the window is minimised and the user asked
  HandOff,          // forced: no question
};

OfferStep DecideOfferStep(const QString& latest, const QString& current, bool manual, bool forced,
                          UpdateCheckState state);

}  // namespace lunavex
