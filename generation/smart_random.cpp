#include "generation/smart_random.h"

#include <QElapsedTimer>

#include "generation/acrostic_mode.h"
#include "generation/candidate_file.h"
#include "generation/first_phase.h"
#include "generation/shuffle.h"
#include "generation/smart_random_host.h"
#include "generation/smart_random_selection.h"
#include "platform/database.h"

namespace lunavex {

namespace {

// Rows reach the host in batches of this many, or after this long.
constexpr int kBatchRows = 200;
constexpr qint64 kBatchMilliseconds = 30;
// The selection's caption changes at most this often.
constexpr qint64 kCaptionMilliseconds = 30;

int Percent(int part, int whole) { return static_cast<int>(double(part) / whole * 100); }

class RowBatches {
 public:
  explicit RowBatches(SmartRandomHost& host) : host_(host) { clock_.start(); }
  void Add(SmartRandomRow row) {
    pending_ << std::move(row);
    ++count_;
    if (pending_.size() >= kBatchRows) Flush();
  }
  // Hands over what waits once a batch has waited long enough.
  void Tick() {
    if (clock_.elapsed() >= kBatchMilliseconds) Flush();
  }
  void Flush() {
    if (!pending_.isEmpty()) host_.AppendPoemRows(pending_);
    pending_.clear();
    clock_.restart();
  }
  int Count() const { return count_; }

 private:
  SmartRandomHost& host_;
  QList<SmartRandomRow> pending_;
  int count_ = 0;
  QElapsedTimer clock_;
};

// The "提示" text for title characters that found no line at their position.
QString NoLinesNotice(const QStringList& characters) {
  return QStringLiteral(
             "标题中的“%1”在所选的藏头位置上找不到任何诗句，无法组成藏头诗。\n"
             "请换掉这些字，或换一种藏头方式后再试。")
      .arg(characters.join(QStringLiteral("”、“")));
}

class SmartRandomRun {
 public:
  SmartRandomRun(SmartRandomHost& host, WorkerThread& self, DatabaseConnection& db, const QString& dataFolder,
                 SmartRandomPass pass)
      : host_(host), self_(self), db_(db), folder_(dataFolder), pass_(pass), progress_(host) {}

  void Run() {
    // A stopped run leaves no candidate file behind.
    if (!Execute()) DeleteCandidateFiles(folder_, 1, written_);
  }

 private:
  bool Stopping() const { return self_.StopRequested(); }

  // False when the run was told to stop (or a host call was abandoned).
  bool Execute() {
    RandomSource random;  // freshly seeded for this run
    if (Stopping()) return false;
    host_.ClearPoemList();
    host_.ShowRunBanner(true);

    FirstPhase phase = RunFirstPhase(host_, self_, db_, folder_, progress_);
    written_ = phase.FilesWritten;
    if (!phase.Completed) return false;
    databaseError_ = phase.DatabaseError;
    writeError_ = phase.WriteError;
    withoutLines_ = phase.WithoutLines;
    const int e = phase.LineCount;
    // RhymeCheck was just shown exactly when the mode allows rhyme.
    const bool rhyme = phase.Mode.RhymeAllowed && phase.RhymeChecked;
    progress_.Set(0);
    host_.ShowRunBanner(false);

    int rows = 0;
    // Without all of its candidate files the run cannot make a poem.
    if (e >= 2 && writeError_.isEmpty() && !Select(e, rhyme, random, &rows)) return false;

    DeleteCandidateFiles(folder_, 1, e);
    written_ = 0;
    phase.FolderLock.reset();
    if (Stopping()) return false;
    host_.SetProgressVisible(false);
    host_.ShowCaptionStatus(QString());

    if (Stopping()) return false;
    // A run that the database failed says why, and changes no option: a
    // rerun would fail the same way.
    if (!databaseError_.isEmpty()) {
      ReportDatabaseError(databaseError_);
      host_.EnableGenerateButton();
      return true;
    }
    // So does a candidate file that could not be written (a full disk).
    if (!writeError_.isEmpty()) {
      host_.ShowNotice(writeError_);
      host_.EnableGenerateButton();
      return true;
    }
    // Characters without any line make every poem impossible, with rhyme or
    // without: the user is told which, and the option stays.
    if (rows == 0 && !withoutLines_.isEmpty()) {
      host_.ShowNotice(NoLinesNotice(withoutLines_));
      host_.EnableGenerateButton();
      return true;
    }
    const std::optional<bool> checkedAtEnd = host_.RhymeChecked();
    if (!checkedAtEnd || Stopping()) return false;
    if (*checkedAtEnd && rows == 0 && pass_ == SmartRandomPass::First) {
      host_.SetRhymeChecked(false);
      WorkerHandle rerun;
      if (StartThread(SmartRandomRestartEntry(host_, db_, folder_), &rerun, true)) {
        SetWorkerThreadHandle(std::move(rerun));
        return true;  // the rerun enables GenerateButton
      }
    }
    // The rerun without rhyme found nothing either: the option was not the
    // reason, so it goes back to the user's choice.
    if (pass_ == SmartRandomPass::WithoutRhyme && rows == 0) host_.SetRhymeChecked(true);
    host_.EnableGenerateButton();
    return true;
  }

  bool Select(int e, bool rhyme, RandomSource& random, int* rows) {
    RowBatches batches(host_);
    QElapsedTimer captionClock;
    captionClock.start();
    const FirstLineStep step = [&](int i, int n) {
      if (Stopping()) return false;
      batches.Tick();
      progress_.Set(Percent(i, n));
      if (i == 1 || i == n || captionClock.elapsed() >= kCaptionMilliseconds) {
        host_.ShowCaptionStatus(RunStepStatus(u"正在进行智能筛选", i, n));
        captionClock.restart();
      }
      return true;
    };
    if (!SelectSmartRandomPoems(
            folder_, e, rhyme, random, step, [&batches](SmartRandomRow row) { batches.Add(std::move(row)); },
            [this] { return Stopping(); })) {
      return false;
    }
    if (Stopping()) return false;
    batches.Flush();
    *rows = batches.Count();
    return true;
  }

  SmartRandomHost& host_;
  WorkerThread& self_;
  DatabaseConnection& db_;
  const QString folder_;
  const SmartRandomPass pass_;
  RunProgress progress_;
  int written_ = 0;  // candidate files 1..written_ exist
  QString databaseError_;
  QString writeError_;
  QStringList withoutLines_;
};

}  // namespace

void GenerateSmartRandomPoems(SmartRandomHost& host, WorkerThread& self, DatabaseConnection& db,
                              const QString& dataFolder, SmartRandomPass pass) {
  SmartRandomRun(host, self, db, dataFolder, pass).Run();
}

ThreadRoutine SmartRandomThreadEntry(SmartRandomHost& host, DatabaseConnection& db, const QString& dataFolder) {
  return [&host, &db, dataFolder](WorkerThread& self) {
    GenerateSmartRandomPoems(host, self, db, dataFolder, SmartRandomPass::First);
  };
}

ThreadRoutine SmartRandomRestartEntry(SmartRandomHost& host, DatabaseConnection& db, const QString& dataFolder) {
  return [&host, &db, dataFolder](WorkerThread& self) {
    GenerateSmartRandomPoems(host, self, db, dataFolder, SmartRandomPass::WithoutRhyme);
  };
}

}  // namespace lunavex
