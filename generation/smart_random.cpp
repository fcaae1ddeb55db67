#include "generation/smart_random.h"

#include <QElapsedTimer>

#include "generation/acrostic_mode.h"
#include "generation/candidate_collection.h"
#include "generation/candidate_file.h"
#include "generation/shuffle.h"
#include "generation/smart_random_host.h"
#include "generation/smart_random_selection.h"
#include "generation/title_clean.h"
#include "platform/database.h"

namespace lunavex {

namespace {

// Rows reach the host in batches of this many, or after this long.
constexpr int kBatchRows = 200;
constexpr qint64 kBatchMilliseconds = 30;
// The selection's caption changes at most this often.
constexpr qint64 kCaptionMilliseconds = 30;

int Percent(int part, int whole) { return static_cast<int>(double(part) / whole * 100); }

QString StepStatus(const char16_t* what, int i, int n) {
  return QString::fromUtf16(what) + u' ' + QString::number(i) + u'/' + QString::number(n) +
         QStringLiteral(" ...");
}

// The progress bar, told only of values that change it.
class Progress {
 public:
  explicit Progress(SmartRandomHost& host) : host_(host) {}
  void Set(int value) {
    if (value == last_) return;
    last_ = value;
    host_.SetProgressValue(value);
  }

 private:
  SmartRandomHost& host_;
  int last_ = -1;
};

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
  return QStringLiteral("标题中的“%1”在所选的藏头位置上找不到任何诗句，无法组成藏头诗。\n"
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

    const std::optional<QString> typed = host_.ReadTitleText();
    if (!typed) return false;
    const QString title = CleanGenerationTitle(*typed);
    if (title != *typed) host_.WriteTitleText(title);

    const std::optional<QString> modeText = host_.ReadModeText();
    if (!modeText) return false;
    const std::optional<bool> five = host_.FiveCharChecked();
    if (!five) return false;
    const QStringList characters = SplitTitleCharacters(title);
    const int e = static_cast<int>(characters.size());
    // DecodeAcrosticModeText counts a title as GBK bytes / 2; here a title is
    // counted in characters (a blank left in it is a line of its own), so the
    // mode is decoded for a title of e double-byte characters.
    const AcrosticMode mode = DecodeAcrosticModeText(QString(e, QChar(u'字')), *modeText, *five ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);

    host_.SetRhymeVisible(mode.RhymeAllowed);
    const std::optional<bool> homophone = host_.HomophoneChecked();
    if (!homophone) return false;
    const std::optional<bool> rhymeChecked = host_.RhymeChecked();
    if (!rhymeChecked) return false;
    // The box was just shown exactly when the mode allows rhyme.
    const bool rhyme = mode.RhymeAllowed && *rhymeChecked;

    progress_.Set(0);
    host_.SetProgressVisible(true);
    // Another run on this data folder (in this program or another) finishes
    // with its candidate files first.
    std::optional<CandidateFolderLock> lock = CandidateFolderLock::Acquire(
        folder_, [this] { return Stopping(); },
        [this] { host_.ShowCaptionStatus(QStringLiteral("正在等待另一个窗口的生成结束 ...")); });
    if (!lock) return false;
    if (!Analyse(characters, mode, *homophone)) return false;
    progress_.Set(0);
    host_.ShowRunBanner(false);

    int rows = 0;
    if (e >= 2 && !Select(e, rhyme, random, &rows)) return false;

    DeleteCandidateFiles(folder_, 1, e);
    written_ = 0;
    lock->Release();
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

  // Candidate file j for each title character j.
  bool Analyse(const QStringList& characters, const AcrosticMode& mode, bool homophone) {
    CandidateCollectionRequest request;
    request.Kind = mode.Kind;
    request.Characters = characters;
    request.Positions = HiddenPositions(mode, static_cast<int>(characters.size()));
    request.Homophone = homophone;
    request.Folder = folder_;
    request.StopRequested = [this] { return Stopping(); };
    request.BeforeCharacter = [this](int j, int e) { host_.ShowCaptionStatus(StepStatus(u"正在进行智能分析", j, e)); };
    request.Progress = [this](int value) { progress_.Set(value); };
    const CandidateCollection collected = CollectCandidates(db_, request);
    written_ = collected.FilesWritten;
    databaseError_ = collected.DatabaseError;
    withoutLines_ = collected.WithoutLines;
    return !collected.Stopped;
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
        host_.ShowCaptionStatus(StepStatus(u"正在进行智能筛选", i, n));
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
  Progress progress_;
  int written_ = 0;  // candidate files 1..written_ exist
  QString databaseError_;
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
