// Adding one poem to an archive of 10,000 rows (goal: median <= 5 ms, each
// add synced to the disk), and reading the whole archive for its list.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "archive/archive_loader.h"
#include "archive/archive_store.h"
#include "archive_bench_data.h"
#include "platform/database.h"

namespace {

constexpr int kRows = 10000;

void BM_AddArchiveRecord(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  // Each repetition builds its own 10,000-row archive in a temporary folder removed when root
  // goes, so one repetition's adds do not enlarge the next.
  const QString path = archive_bench::MakeArchive(root.path(), kRows);
  lunavex::DatabaseConnection database;
  if (path.isEmpty() || !database.Connect(path, QString())) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    const lunavex::ArchiveResult added = lunavex::AddArchiveRecord(
        database, "我爱小丽", "我见青山多妩媚 爱花常向雨中看 小桥流水人家远 丽日春风满画栏 ", "每句第1字");
    if (!added.Ok) state.SkipWithError("add failed");
  }
}
// Five repetitions of 40 adds each, timed by the wall clock, because time spent waiting on the
// disk sync is not CPU time.
BENCHMARK(BM_AddArchiveRecord)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(40)->UseRealTime();

void BM_LoadArchiveRows(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  const QString path = archive_bench::MakeArchive(root.path(), kRows);
  lunavex::DatabaseConnection database;
  if (path.isEmpty() || !database.Connect(path, QString())) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    int rows = 0;
    // An empty stop function never stops the load, and the deliver callback only counts rows, so
    // the time covers reading and building the list rows.
    lunavex::LoadArchiveRows(database, {}, [&](lunavex::ArchiveLoadBatch&& batch) { rows += batch.Rows.size(); });
    // A short count marks the run as failed instead of timing a partial load.
    if (rows != kRows) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_LoadArchiveRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
