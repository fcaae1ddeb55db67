/*
 * Keeps one process-wide update-check outcome and picks an offer's step. Store and read take the
 * same mutex and copy the whole struct, so no reader ever sees half an outcome.
 */
#include "update/check_outcome.h"

#include <mutex>

#include "update/version.h"

namespace lunavex {
namespace {

std::mutex& OutcomeMutex() {
  static std::mutex mutex;
  return mutex;
}

UpdateCheckOutcome& Outcome() {
  static UpdateCheckOutcome outcome;
  return outcome;
}

}  // namespace

void StoreUpdateCheckOutcome(const UpdateCheckOutcome& outcome) {
  std::lock_guard<std::mutex> lock(OutcomeMutex());
  Outcome() = outcome;
}

UpdateCheckOutcome LastUpdateCheckOutcome() {
  std::lock_guard<std::mutex> lock(OutcomeMutex());
  return Outcome();
}

OfferStep DecideOfferStep(const QString& latest, const QString& current, bool manual, bool forced,
                          UpdateCheckState state) {
  if (!IsNewerVersion(latest, current)) {
    if (!manual) return OfferStep::Nothing;
    // Only Unreachable counts as a failed check: with no newer version, a manual check after
    // NotRun or Answered tells the user they are up to date.
    return state == UpdateCheckState::Unreachable ? OfferStep::TellCheckFailed : OfferStep::TellUpToDate;
  }
  return forced ? OfferStep::HandOff : OfferStep::Ask;
}

}  // namespace lunavex
