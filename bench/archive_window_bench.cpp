// Opening the archive window on an archive of 10,000 rows, against a bare
// SQLite read of the same rows in the same process. Goals: the whole list
// within 3x the bare read (medians of the repetitions), the first rows
// within one frame (16 ms), and the window thread never stalls more than
// 50 ms (a 2 ms timer on the window thread records the longest gap between
// two of its ticks). Also measured: a reload of the full list, as after a
// change. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

#include "app/archive/archive_window.h"
#include "archive_bench_data.h"
#include "median_reporter.h"
#include "platform/database.h"
#include "platform/threads.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

constexpr int kRows = 10000;
constexpr int kRepetitions = 9;
DatabaseConnection* archive = nullptr;
QString archivePath;

// Records the longest gap between ticks of a window-thread timer.
class StallWatch {
 public:
  StallWatch() {
    ticker_.setInterval(2);
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
      longestMs = std::max(longestMs, clock_.nsecsElapsed() / 1e6);
      clock_.restart();
    });
    clock_.start();
    ticker_.start();
  }
  double longestMs = 0;

 private:
  QElapsedTimer clock_;
  QTimer ticker_;
};

void WaitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The reference: the list's columns read with the SQLite C API into texts.
void BM_BareSqliteRead(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(archivePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, \"藏头标题\", \"藏头诗\", \"存档时间\", AAAAAA FROM \"table诗词存档\" "
                       "ORDER BY id ASC",
                       -1, &statement, nullptr);
    QStringList texts;
    texts.reserve(kRows * 4);
    qint64 ids = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      ids += sqlite3_column_int64(statement, 0);
      for (int c = 1; c < 5; ++c) {
        texts.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                       sqlite3_column_bytes(statement, c)));
      }
    }
    sqlite3_finalize(statement);
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (texts.size() != kRows * 4 || ids == 0) state.SkipWithError("rows missing");
  }
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);

// From the window's creation to the whole list shown; the time to the
// first rows and the longest stall are counters.
void BM_OpenArchiveWindow(benchmark::State& state) {
  double first = 0, stall = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    StallWatch watch;
    auto* window = new ArchiveWindow(*archive);
    window->show();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框1"));
    WaitUntil([&] { return list->topLevelItemCount() > 0; });
    first = clock.nsecsElapsed() / 1e6;
    WaitUntil([&] { return !window->Loading(); });
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    stall = watch.longestMs;
    if (list->topLevelItemCount() != kRows) state.SkipWithError("rows missing");
    delete window;
  }
  state.counters["first_rows_ms"] = first;
  state.counters["longest_stall_ms"] = stall;
}
BENCHMARK(BM_OpenArchiveWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->UseManualTime()
    ->ReportAggregatesOnly(true);

void BM_ReloadFullList(benchmark::State& state) {
  auto* window = new ArchiveWindow(*archive);
  window->show();
  auto* list = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框1"));
  WaitUntil([&] { return !window->Loading(); });
  double stall = 0;
  for (auto _ : state) {
    StallWatch watch;
    window->LoadArchiveList();
    WaitUntil([&] { return !window->Loading(); });
    stall = std::max(stall, watch.longestMs);
    if (list->topLevelItemCount() != kRows) state.SkipWithError("rows missing");
  }
  state.counters["longest_stall_ms"] = stall;
  delete window;
}
BENCHMARK(BM_ReloadFullList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const testing_support::ScratchHome scratch("lunavex-bench-");
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  DatabaseConnection database;
  archivePath = archive_bench::MakeArchive(scratch.Tmp(), kRows);
  if (!database.Connect(archivePath, QString())) return 1;
  archive = &database;

  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double bare = reporter.medians["BM_BareSqliteRead"];
  const double window = reporter.medians["BM_OpenArchiveWindow"];
  if (bare > 0 && window > 0) {
    std::printf("median bare read %.2f ms, window list %.2f ms: %.1fx (goal <= 3x)\n", bare, window, window / bare);
  }
  StopAllThreads();
  return 0;
}
