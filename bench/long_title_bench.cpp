// Smart-random runs on long titles without a window, against the same run
// with the candidate lists kept in memory, both in this process on the
// carried poem database. Titles of 4, 10, 100 and 1,000 characters (the
// first characters of every 97th five-character line), "每句第1字", rhyme
// on. The file run is the program's: candidate files written into a scratch
// data folder, read back, decoded and deleted. The memory run queries the
// same lines and selects from them directly. Goal: the file run's median at
// most 2x the memory run's at every length, and growth with the length no
// worse than the memory run's. Set LUNAVEX_BENCH_FOLDER to put the data
// folder on another disk (a loaded one, say).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_runs.h"
#include "bench/counting_host.h"
#include "bench/median_reporter.h"
#include "generation/acrostic_mode.h"
#include "generation/candidate_file.h"
#include "generation/poem_query.h"
#include "generation/smart_random.h"
#include "generation/smart_random_host.h"
#include "generation/smart_random_selection.h"
#include "generation/title_clean.h"
#include "platform/database.h"

namespace {

using namespace lunavex;

// LUNAVEX_POEM_IMAGE names another image (that of another build).
const QString kImage =
    qEnvironmentVariable("LUNAVEX_POEM_IMAGE", QStringLiteral(LUNAVEX_BINARY_DIR "/generated/databases/poem.db"));
const QString kMode = QStringLiteral("每句第1字");

DatabaseConnection& Poems() {
  static DatabaseConnection db;
  return db;
}

QString& DataFolder() {
  static QString folder;
  return folder;
}

// The run with the lists in memory: the same cleaning, positions, queries
// (a repeated character at the same position queried once) and selection.
int RunInMemory(const QString& typed) {
  const QStringList characters = SplitTitleCharacters(CleanGenerationTitle(typed));
  const int e = int(characters.size());
  const AcrosticMode mode = DecodeAcrosticModeText(QString(e, QChar(u'字')), kMode, PoemKind::FiveCharacter);
  const QList<int> positions = HiddenPositions(mode, e);
  CandidateLineQuery query;
  query.Kind = mode.Kind;
  query.TitleLength = e;
  QHash<std::pair<QString, int>, QStringList> queried;
  std::vector<QStringList> lists(size_t(e) + 1);
  for (int j = 1; j <= e; ++j) {
    const auto key = std::make_pair(characters[j - 1], positions[j - 1]);
    if (const auto known = queried.constFind(key); known != queried.cend()) {
      lists[size_t(j)] = *known;
      continue;
    }
    query.Character = key.first;
    query.Position = key.second;
    query.CharacterIndex = j;
    lists[size_t(j)] = QueryCandidateLines(Poems(), query).Lines;
    queried.insert(key, lists[size_t(j)]);
  }
  RandomSource random;
  int rows = 0;
  SelectSmartRandomPoemsFrom([&lists](int n) { return lists[size_t(n)]; }, e, mode.RhymeAllowed, random,
                             [](int, int) { return true; }, [&rows](SmartRandomRow) { ++rows; });
  return rows;
}

std::map<std::string, int>& Rows() {
  static std::map<std::string, int> rows;
  return rows;
}

void RunWithFiles(benchmark::State& state, QString title, std::string name) {
  CountingHost host;
  host.title = title;
  InlineWorker self;
  for (auto _ : state) {
    GenerateSmartRandomPoems(host, self, Poems(), DataFolder());
    if (WorkerHandle rerun = GetWorkerThreadHandle()) {
      rerun->Join();
      SetWorkerThreadHandle(nullptr);
      state.SkipWithError("no rows with rhyme");
    }
  }
  Rows()[name] = host.rows;
  if (QFile::exists(CandidateFilePath(DataFolder(), 1))) state.SkipWithError("a candidate file was left");
}

void RunWithMemory(benchmark::State& state, QString title, std::string name) {
  int rows = 0;
  for (auto _ : state) rows = RunInMemory(title);
  Rows()[name] = rows;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!QFile::exists(kImage) || !Poems().Connect(kImage, QString(), ConnectMode::ReadOnly)) {
    std::fprintf(stderr, "no poem database at %s: build the target lunavex_database_images first\n",
                 qPrintable(kImage));
    return 1;
  }
  const QString base = qEnvironmentVariable("LUNAVEX_BENCH_FOLDER", QDir::tempPath());
  QTemporaryDir scratch(base + QStringLiteral("/lunavex-bench-XXXXXX"));
  DataFolder() = scratch.path() + u'/';

  const std::vector<int> lengths = {4, 10, 100, 1000};
  for (int length : lengths) {
    const QString title = LongTitle(Poems(), length);
    if (title.size() != length) {
      std::fprintf(stderr, "the table gave too few lines for a title of %d\n", length);
      return 1;
    }
    for (const char* side : {"files", "memory"}) {
      const std::string name = std::to_string(length) + "/" + side;
      const bool files = std::string(side) == "files";
      benchmark::RegisterBenchmark(name.c_str(), files ? RunWithFiles : RunWithMemory, title, name)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(length >= 1000 ? 5 : 9)
          ->Iterations(length >= 1000 ? 1 : 5)
          ->ReportAggregatesOnly(true)
          ->UseRealTime();
    }
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%8s %12s %12s %8s %10s %10s\n", "length", "files ms", "memory ms", "ratio", "rows f", "rows m");
  bool met = true;
  for (int length : lengths) {
    const std::string files = std::to_string(length) + "/files";
    const std::string memory = std::to_string(length) + "/memory";
    if (!reporter.medians.count(files) || !reporter.medians.count(memory)) continue;
    const double f = reporter.medians[files];
    const double m = reporter.medians[memory];
    const double ratio = m > 0 ? f / m : 0;
    met = met && ratio <= 2.0;
    std::printf("%8d %12.2f %12.2f %7.2fx %10d %10d\n", length, f, m, ratio, Rows()[files], Rows()[memory]);
  }
  std::printf("file run <= 2x the memory run at every length: %s\n", met ? "met" : "missed");
  return 0;
}
