#pragma once
// The custom-combination run (自选组合模式): the first phase of a generation
// run only; the candidate files stay for the custom-combination window, which
// the main window opens 100 ms after the run.
#include <QString>

#include "generation/custom_combination_state.h"
#include "generation/generation_host.h"
#include "platform/threads.h"

namespace lunavex {

class DatabaseConnection;

// The first phase's calls, and those of this run.
class CustomCombinationHost : public virtual GenerationHost {
 public:
  // RunBanner with CustomCombinationBanner in it.
  virtual void ShowCustomRunBanner(bool visible) = 0;
  // The run's end in one call on the window thread, in this order: hide the
  // progress bar, enable GenerateButton, the plain caption, hide RunBanner;
  // CandidateFileCount, title and mode of run; arm "载入自选窗口时钟" (100 ms).
  virtual void EndCustomCombinationRun(const CustomCombinationState& run) = 0;
};

// One run on the worker self: clears PoemList, shows the banner, runs the
// first phase into dataFolder (ending in "/") and hands over to the window
// thread. A database failure, or else a candidate file that could not be
// written, is told once first. Told to stop, it deletes the candidate files written so far and
// calls the host no more.
void CollectCustomCombinationCandidates(CustomCombinationHost& host, WorkerThread& self, DatabaseConnection& db,
                                        const QString& dataFolder);

// The routine GenerateButton's handler starts through StartThread (keep =
// true); host and db must outlive the run.
ThreadRoutine CustomCombinationThreadEntry(CustomCombinationHost& host, DatabaseConnection& db,
                                           const QString& dataFolder);

}  // namespace lunavex
