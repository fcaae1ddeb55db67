// Whole smart-random runs on the carried poem database without a window: the
// analysis queries, the candidate files written in a scratch data folder and
// deleted, the selection and the rows. Goal: median at most 100 ms per run.
// Also reported: the rows of a run, and the longest time the host waits
// between two calls and between two row batches of the selection.
// The image is the one the build writes (target lunavex_database_images).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_runs.h"
#include "bench/inline_worker.h"
#include "bench/median_reporter.h"
#include "generation/candidate_file.h"
#include "generation/smart_random.h"
#include "generation/smart_random_host.h"
#include "platform/database.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

// The path is fixed at build time from LUNAVEX_BINARY_DIR, and main checks that the file exists
// before connecting.
const QString kImage = QStringLiteral(LUNAVEX_BINARY_DIR "/generated/databases/poem.db");

// There is one shared connection, opened read-only in main before any benchmark runs.
DatabaseConnection& Poems() {
  static DatabaseConnection db;
  return db;
}

// Where the candidate files go.
QString& DataFolder() {
  // main sets this once to the scratch folder's Tmp() with a trailing '/'.
  static QString folder;
  return folder;
}

// Answers like the main window with the given options; counts rows and
// measures the waits between calls.
class TimingHost final : public SmartRandomHost {
 public:
  // These four fields are the answers the host gives when the generator reads the window's
  // options.
  QString title;
  QString modeText;
  bool five = true;
  bool rhyme = true;

  // These counters are cleared by Start and filled while a run goes on.
  int rows = 0;
  int batches = 0;
  qint64 longestCallGapNs = 0;
  qint64 longestBatchGapNs = 0;

  // Start must be called before each run. Because lastCallNs_ becomes 0, the first call's gap is
  // measured from Start itself.
  void Start() {
    rows = batches = 0;
    longestCallGapNs = longestBatchGapNs = 0;
    selecting_ = false;
    clock_.start();
    lastCallNs_ = 0;
  }

  // Every override goes through Call, which records the gap and passes its argument back
  // unchanged. The void overrides pass 0 only so that they are timed too.
  std::optional<QString> ReadTitleText() override { return Call(title); }
  void WriteTitleText(const QString&) override { Call(0); }
  std::optional<QString> ReadModeText() override { return Call(modeText); }
  std::optional<bool> FiveCharChecked() override { return Call(five); }
  std::optional<bool> HomophoneChecked() override { return Call(false); }
  std::optional<bool> RhymeChecked() override { return Call(rhyme); }
  void SetRhymeVisible(bool) override { Call(0); }
  void SetRhymeChecked(bool) override { Call(0); }
  void ClearPoemList() override { Call(0); }
  // Each batch adds its size to rows and closes one batch gap.
  void AppendPoemRows(const QList<SmartRandomRow>& batch) override {
    Call(0);
    rows += int(batch.size());
    ++batches;
    MarkBatch();
  }
  // A hidden banner is taken as the start of the selection, so the first batch gap is measured
  // from here and not from Start.
  void ShowRunBanner(bool visible) override {
    Call(0);
    if (!visible) {  // the selection begins
      selecting_ = true;
      lastBatchNs_ = clock_.nsecsElapsed();
    }
  }
  void SetProgressValue(int) override { Call(0); }
  // When the progress bar is hidden during the selection, the time from the last batch to the end
  // counts as a gap. Clearing selecting_ keeps a second hide from counting again.
  void SetProgressVisible(bool visible) override {
    Call(0);
    if (!visible && selecting_) {  // the selection has ended
      MarkBatch();
      selecting_ = false;
    }
  }
  void ShowCaptionStatus(const QString&) override { Call(0); }
  void EnableGenerateButton() override { Call(0); }
  void ShowNotice(const QString&) override { Call(0); }

 private:
  // For example, calls at 2 ms and then 7 ms after Start give a gap of 5 ms; the longest gap is
  // kept.
  template <typename T>
  T Call(T value) {
    const qint64 now = clock_.nsecsElapsed();
    longestCallGapNs = std::max(longestCallGapNs, now - lastCallNs_);
    lastCallNs_ = now;
    return value;
  }
  void MarkBatch() {
    const qint64 now = clock_.nsecsElapsed();
    longestBatchGapNs = std::max(longestBatchGapNs, now - lastBatchNs_);
    lastBatchNs_ = now;
  }

  QElapsedTimer clock_;
  qint64 lastCallNs_ = 0;
  qint64 lastBatchNs_ = 0;
  bool selecting_ = false;
};

struct Case {
  std::string name;
  QString title;
  QString modeText;
  bool five;
};

// rows holds the count from the last iteration, and both gaps are the largest over all iterations
// and repetitions.
struct Result {
  int rows = 0;
  double longestCallGapMs = 0;
  double longestBatchGapMs = 0;
};
// The map is a function-local static, so main can read the results after the runner has finished.
std::map<std::string, Result>& Results() {
  static std::map<std::string, Result> results;
  return results;
}

void RunWhole(benchmark::State& state, Case c) {
  TimingHost host;
  host.title = c.title;
  host.modeText = c.modeText;
  host.five = c.five;
  InlineWorker self;
  // The reference stays valid even when other cases insert entries later, because std::map never
  // moves its elements.
  Result& result = Results()[c.name];
  for (auto _ : state) {
    host.Start();
    GenerateSmartRandomPoems(host, self, Poems(), DataFolder());
    // The join, the bookkeeping and the checks below are kept out of the timed part.
    state.PauseTiming();
    // A run without rows reruns without rhyme on a thread of its own.
    if (WorkerHandle rerun = GetWorkerThreadHandle()) {
      // The rerun is joined and its handle cleared so that the next iteration starts without a
      // worker, and the iteration is then marked as failed.
      rerun->Join();
      SetWorkerThreadHandle(nullptr);
      state.SkipWithError("no rows with rhyme");
    }
    result.rows = host.rows;
    result.longestCallGapMs = std::max(result.longestCallGapMs, host.longestCallGapNs / 1e6);
    result.longestBatchGapMs = std::max(result.longestBatchGapMs, host.longestBatchGapNs / 1e6);
    state.ResumeTiming();
  }
  // The counters show the last iteration only.
  state.counters["rows"] = host.rows;
  state.counters["batches"] = host.batches;
  // After all iterations, only the candidate file with index 1 is checked.
  if (QFile::exists(CandidateFilePath(DataFolder(), 1))) state.SkipWithError("a candidate file was left");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The program ends with status 1 when the image is missing or cannot be opened read-only.
  if (!QFile::exists(kImage) || !Poems().Connect(kImage, QString(), ConnectMode::ReadOnly)) {
    std::fprintf(stderr, "no poem database at %s: build the target lunavex_database_images first\n",
                 qPrintable(kImage));
    return 1;
  }
  // The scratch home stays alive until main returns, so its Tmp() folder lasts through every run.
  const testing_support::ScratchHome scratch("lunavex-bench-");
  DataFolder() = scratch.Tmp() + u'/';

  const std::vector<Case> cases = {
      {"我爱小丽/five/每句第1字", QStringLiteral("我爱小丽"), QStringLiteral("每句第1字"), true},
      {"张小静我爱你/seven/从第1字递增[顺序]", QStringLiteral("张小静我爱你"), QStringLiteral("从第1字递增[顺序]"),
       false},
      {"王涛生日快乐万事如意/five/每句第1字", QStringLiteral("王涛生日快乐万事如意"), QStringLiteral("每句第1字"),
       true},
  };
  // Each case is registered under its name with seven repetitions. UseRealTime times by wall
  // clock, which matches the 100 ms goal per run.
  for (const Case& c : cases) {
    benchmark::RegisterBenchmark(c.name.c_str(), RunWhole, c)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly(true)
        ->UseRealTime();
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-40s %10s %7s %14s %14s\n", "run (rhyme on)", "median ms", "rows", "call gap ms", "batch gap ms");
  double slowest = 0;
  for (const Case& c : cases) {
    const auto median = reporter.medians.find(c.name);
    // A case the runner left out, for example because of a filter, has no median and is not shown.
    if (median == reporter.medians.end()) continue;
    const Result& r = Results()[c.name];
    std::printf("%-40s %10.2f %7d %14.2f %14.2f\n", c.name.c_str(), median->second, r.rows, r.longestCallGapMs,
                r.longestBatchGapMs);
    slowest = std::max(slowest, median->second);
  }
  // The goal counts as met only when the slowest case's median is at most 100 ms.
  std::printf("slowest median %.2f ms (goal <= 100 ms): %s\n", slowest, slowest <= 100 ? "met" : "missed");
  return 0;
}
