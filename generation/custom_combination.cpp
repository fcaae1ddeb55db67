/*
 * Runs the custom-combination generation on a worker. The first phase writes the candidate files,
 * then the run's title, mode, file count and folder lock go to the window thread for the window.
 */
#include "generation/custom_combination.h"

#include "generation/candidate_file.h"
#include "generation/first_phase.h"
#include "platform/database.h"

namespace lunavex {

void CollectCustomCombinationCandidates(CustomCombinationHost& host, WorkerThread& self, DatabaseConnection& db,
                                        const QString& dataFolder) {
  if (self.StopRequested()) return;
  host.ClearPoemList();
  host.ShowCustomRunBanner(true);
  RunProgress progress(host);
  const FirstPhase phase = RunFirstPhase(host, self, db, dataFolder, progress);
  // An unfinished phase deletes whatever it wrote and calls the host no more.
  if (!phase.Completed) {
    DeleteCandidateFiles(dataFolder, 1, phase.FilesWritten);
    return;
  }
  // A database that failed says why; the window then has no lines to offer.
  if (!phase.DatabaseError.isEmpty()) ReportDatabaseError(phase.DatabaseError);
  // So does a candidate file that could not be written.
  else if (!phase.WriteError.isEmpty())
    host.ShowNotice(phase.WriteError);
  CustomCombinationState run;
  run.CandidateFileCount = phase.LineCount;
  run.Title = phase.Title;
  run.ModeText = phase.ModeText;
  // The lock travels with the state, so the files stay reserved until the window takes them.
  run.FolderLock = phase.FolderLock;
  host.EndCustomCombinationRun(run);
}

ThreadRoutine CustomCombinationThreadEntry(CustomCombinationHost& host, DatabaseConnection& db,
                                           const QString& dataFolder) {
  return
      [&host, &db, dataFolder](WorkerThread& self) { CollectCustomCombinationCandidates(host, self, db, dataFolder); };
}

}  // namespace lunavex
