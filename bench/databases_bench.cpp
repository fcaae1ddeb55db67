// Start-up cost of the databases: the first start writes both carried images
// out and opens them; a later start only opens them. Goals on the reference
// machine: first start within 1.5 s, later start within 50 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/databases.h"
#include "core/globals.h"

namespace {

// Points both database paths into the folder before PrepareDatabases reads them.
void UseFolder(const QString& folder) {
  lunavex::Globals().PoemDatabasePath = folder + "/藏头诗数据库.db";
  lunavex::Globals().CustomDatabasePath = folder + "/自定义数据.db";
}

void CloseDatabases() {
  lunavex::PoemDatabase().Close();
  lunavex::CustomDataDatabase().Close();
}

// Each iteration gets a new empty folder, run0, run1 and so on, so PrepareDatabases must write
// both images again. Closing, setup, the checks and the removal all run with timing paused, so
// only PrepareDatabases is measured.
void BM_FirstStart(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CloseDatabases();
    const QString folder = root.path() + QStringLiteral("/run%1").arg(run++);
    QDir().mkpath(folder);
    UseFolder(folder);
    state.ResumeTiming();
    lunavex::PrepareDatabases();
    state.PauseTiming();
    if (!lunavex::PoemDatabase().Connected() || !lunavex::CustomDataDatabase().Connected()) {
      state.SkipWithError("a database did not open");
    }
    // Counters record the file sizes written.
    state.counters["poem_image_bytes"] = double(QFile(lunavex::Globals().PoemDatabasePath).size());
    state.counters["custom_image_bytes"] = double(QFile(lunavex::Globals().CustomDatabasePath).size());
    CloseDatabases();
    QDir(folder).removeRecursively();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One untimed PrepareDatabases first writes the files; after that each iteration closes the
// databases untimed and times only the reopening.
void BM_LaterStart(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  UseFolder(root.path());
  CloseDatabases();
  lunavex::PrepareDatabases();
  for (auto _ : state) {
    state.PauseTiming();
    CloseDatabases();
    state.ResumeTiming();
    lunavex::PrepareDatabases();
  }
  // Checked once after the loop, on the last opening only.
  if (!lunavex::PoemDatabase().Connected() || !lunavex::CustomDataDatabase().Connected()) {
    state.SkipWithError("a database did not open");
  }
  CloseDatabases();
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
