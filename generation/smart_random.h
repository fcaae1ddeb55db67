#pragma once
// The smart-random run (智能随机模式): candidate files for every title
// character, then poems made of one random candidate per character, shown in
// the main window's result list.
#include <QString>

#include "platform/threads.h"

namespace lunavex {

class DatabaseConnection;
class SmartRandomHost;

// The first run, or its rerun without rhyme.
enum class SmartRandomPass { First, WithoutRhyme };

// One run on the calling worker thread (self), querying db. It cleans the
// title and writes it back, waits for the candidate files of dataFolder
// (ending in "/") to be free, writes candidate file j for each title
// character j, fills the result list in batches and deletes the candidate
// files. A query failure of the database is reported once (through
// ReportDatabaseError) and changes no option; a candidate file that cannot
// be written (a full disk) is told once in a notice, and changes no option
// either; title characters without any line are named in a notice. Otherwise, when the rhyme option is checked and
// no row resulted, the first pass unchecks the option and starts the rerun
// (SmartRandomRestartEntry) in the worker slot; a rerun without rows checks
// it again. A run that starts no rerun enables GenerateButton. Told to stop,
// it stops between two queries or two first lines, deletes the candidate
// files written so far and calls the host no more.
void GenerateSmartRandomPoems(SmartRandomHost& host, WorkerThread& self, DatabaseConnection& db,
                              const QString& dataFolder, SmartRandomPass pass = SmartRandomPass::First);

// The routine GenerateButton's handler starts through StartThread (keep =
// true). host and db must outlive the run and its rerun: the window stops the
// worker slot before it goes.
ThreadRoutine SmartRandomThreadEntry(SmartRandomHost& host, DatabaseConnection& db, const QString& dataFolder);
// The same run, started by a run for its rerun without rhyme.
ThreadRoutine SmartRandomRestartEntry(SmartRandomHost& host, DatabaseConnection& db, const QString& dataFolder);

}  // namespace lunavex
