/*
 * Runs the start-up update check through a host interface: a UI reset, the version-file download,
 * storing the outcome, then the offer. The outcome is stored twice: first before the offer, so a
 * menu check can read it while the offer waits, and again with OfferMade once the offer returns.
 */
#include "update/startup_check.h"

#include "update/check_outcome.h"
#include "update/download.h"
#include "update/version.h"
#include "update/version_file.h"

namespace lunavex {

namespace {
constexpr int kDelayNoticeMs = 1500;
}

void RunStartupCheck(StartupCheckHost& host, const StartupCheckInputs& inputs,
                     const std::function<bool()>& stopRequested) {
  // The busy notice: shown only when these steps take longer than the timer.
  host.SetGenerateEnabled(false);
  // The delay timer is armed before the caption and enable calls and stopped after them, so the
  // notice shows only if they outlast 1,500 ms.
  host.SetDelayNoticePeriod(kDelayNoticeMs);
  host.SetCaption(inputs.Caption);
  host.SetGenerateEnabled(true);
  host.SetDelayNoticePeriod(0);
  host.SetStatusText(QString());

  const DownloadResult download =
      DownloadUrlBytes(VersionFileAddress(inputs.ContentHostUrl),
                       inputs.TimeoutMs > 0 ? inputs.TimeoutMs : kVersionDownloadTimeoutMs, stopRequested);
  // A stop leaves the stored outcome as it was.
  if (stopRequested && stopRequested()) return;

  const VersionFileValues values = ReadVersionFile(download.Body, inputs.SoftwareName);
  UpdateCheckOutcome outcome{download.Answered ? UpdateCheckState::Answered : UpdateCheckState::Unreachable,
                             values.LatestVersion, values.LatestDownloadUrl};
  StoreUpdateCheckOutcome(outcome);

  const bool forced = IsForcedVersion(values.ForcedVersions, inputs.VersionText);
  const std::optional<int> result =
      host.OfferUpdate(values.LatestVersion, inputs.VersionText, inputs.SoftwareName, values.LatestDownloadUrl, forced);
  // nullopt means the program is ending, so OfferMade stays false.
  if (!result) return;
  outcome.OfferMade = true;
  StoreUpdateCheckOutcome(outcome);
  // 1 means the updater was started.
  if (*result == 1) host.HideAndEndSoon();
}

}  // namespace lunavex
