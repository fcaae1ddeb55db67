// Opening the archive window on an archive of 10,000 rows. Goals: the first
// rows show within 100 ms, the whole list within 1 s, and the window
// thread never stalls more than 50 ms (a 2 ms timer on the window thread
// records the longest gap between two of its ticks). Also measured: a
// reload of the full list, as after a change. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>

#include "app/archive/archive_window.h"
#include "archive_bench_data.h"
#include "platform/database.h"
#include "platform/threads.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

constexpr int kRows = 10000;
DatabaseConnection* archive = nullptr;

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

void BM_OpenArchiveWindow(benchmark::State& state) {
  double first = 0, whole = 0, stall = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    StallWatch watch;
    auto* window = new ArchiveWindow(*archive);
    window->show();
    auto* list = window->findChild<QTreeWidget*>(QStringLiteral("超级列表框1"));
    WaitUntil([&] { return list->topLevelItemCount() > 0; });
    first = std::max(first, clock.nsecsElapsed() / 1e6);
    WaitUntil([&] { return !window->Loading(); });
    whole = std::max(whole, clock.nsecsElapsed() / 1e6);
    stall = std::max(stall, watch.longestMs);
    if (list->topLevelItemCount() != kRows) state.SkipWithError("rows missing");
    delete window;
  }
  state.counters["first_rows_ms"] = first;
  state.counters["whole_list_ms"] = whole;
  state.counters["longest_stall_ms"] = stall;
}
BENCHMARK(BM_OpenArchiveWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
  if (!database.Connect(archive_bench::MakeArchive(scratch.Tmp(), kRows), QString())) return 1;
  archive = &database;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  StopAllThreads();
  return 0;
}
