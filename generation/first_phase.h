#pragma once
// The first phase of a generation run, the same in both modes: the title is
// cleaned and written back, the mode decoded, the rhyme option shown or
// hidden, and candidate file j written for each title character j.
#include <QString>
#include <QStringList>

#include <memory>

#include "generation/acrostic_mode.h"
#include "generation/candidate_file.h"

namespace lunavex {

class DatabaseConnection;
class GenerationHost;
class WorkerThread;

// "正在进行智能分析 3/4 ..." and the like.
QString RunStepStatus(const char16_t* what, int i, int n);

// The progress bar, told only of values that change it.
class RunProgress {
 public:
  explicit RunProgress(GenerationHost& host) : host_(host) {}
  void Set(int value);

 private:
  GenerationHost& host_;
  int last_ = -1;
};

struct FirstPhase {
  // False when the run was told to stop (or a host call was abandoned).
  bool Completed = false;
  QString Title;     // as cleaned and written back
  QString ModeText;  // ModeCombo's text the mode was decoded from
  AcrosticMode Mode;
  int LineCount = 0;  // E, one line per title character
  bool Homophone = false;
  bool RhymeChecked = false;  // RhymeCheck's state as read after its visibility was set
  int FilesWritten = 0;       // candidate files 1..FilesWritten exist in the folder
  QString DatabaseError;      // the first query failure's reason, or ""
  QString WriteError;         // the text telling a candidate file that could not be written, or ""
  QStringList WithoutLines;   // characters that found no line
  // The folder's candidate files belong to this run while it is held; the
  // run lets it go once it (or whoever it hands the files to) has read them.
  std::shared_ptr<CandidateFolderLock> FolderLock;
};

// Runs the phase on the worker self: reads TitleBox, ModeCombo, FiveCharRadio,
// HomophoneCheck and RhymeCheck; shows the progress bar at 0, waits for the
// folder's candidate lock (another run on the folder finishes first), then
// moves the bar through the title and captions each character.
FirstPhase RunFirstPhase(GenerationHost& host, WorkerThread& self, DatabaseConnection& db, const QString& folder,
                         RunProgress& progress);

}  // namespace lunavex
