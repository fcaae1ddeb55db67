// Candidate-line queries on the carried poem database: QueryCandidateLines
// against the same query as the LIKE patterns of the tests' reference, which
// scan the whole table, in the same run. Goals: median at most 2 ms per call, at least 10 times faster
// than the scan. The image is the poem.db that the build of this program writes.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/median_reporter.h"
#include "generation/poem_query.h"
#include "platform/database.h"
#include "tests/generation/poem_query_reference.h"

namespace {

const QString kImage = QStringLiteral(LUNAVEX_BINARY_DIR "/generated/databases/poem.db");

lunavex::DatabaseConnection& Poems() {
  static lunavex::DatabaseConnection db;
  return db;
}

struct Case {
  QString character;
  int kind;
  int position;
  std::string name;  // without the form
};

enum class Form { Indexed, Scan };

void RunQuery(benchmark::State& state, Case c, Form form) {
  QStringList lines;
  QString error;
  int lastProgress = -1;
  lunavex::CandidateLineQuery query;
  query.Kind = c.kind == 0 ? lunavex::PoemKind::FiveCharacter : lunavex::PoemKind::SevenCharacter;
  query.Character = c.character;
  query.Position = c.position;
  query.TitleLength = 4;
  query.CharacterIndex = 2;
  query.Progress = [&lastProgress](int value) { lastProgress = value; };
  for (auto _ : state) {
    if (form == Form::Indexed) {
      lunavex::CandidateLines found = lunavex::QueryCandidateLines(Poems(), query);
      lines = std::move(found.Lines);
      error = found.Error;
    } else {
      testing_support::ReferenceLines found = testing_support::ReferenceCandidateLines(kImage, query);
      lines = std::move(found.lines);
      error = found.error;
    }
    benchmark::DoNotOptimize(lines.size());
  }
  if (!error.isEmpty()) state.SkipWithError(error.toUtf8().constData());
  state.counters["lines"] = double(lines.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!QFile::exists(kImage) || !Poems().Connect(kImage, QString(), lunavex::ConnectMode::ReadOnly)) {
    std::fprintf(stderr, "no poem database at %s: build this benchmark again\n", qPrintable(kImage));
    return 1;
  }

  std::vector<Case> cases;
  const QStringList common = {QStringLiteral("我"), QStringLiteral("爱"), QStringLiteral("小"),
                              QStringLiteral("丽"), QStringLiteral("春"), QStringLiteral("月")};
  // 酿 (niang) has few lines of its pinyin: the query ends with the fallback on
  // the ending "ng", which matches the largest part of the table.
  QStringList characters = common;
  characters << QStringLiteral("酿");
  for (const QString& character : characters) {
    for (const int kind : {0, 1}) {
      for (const int position : {1, 3}) {
        cases.push_back(
            {character, kind, position,
             character.toStdString() + (kind == 0 ? "/five" : "/seven") + "/position" + std::to_string(position)});
      }
    }
  }
  for (const Case& c : cases) {
    for (const auto& [form, suffix] : {std::pair{Form::Indexed, "/indexed"}, std::pair{Form::Scan, "/scan"}}) {
      benchmark::RegisterBenchmark((c.name + suffix).c_str(), RunQuery, c, form)
          ->Unit(benchmark::kMillisecond)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true)
          ->UseRealTime();
    }
  }

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%-26s %12s %12s %10s\n", "query (median)", "indexed ms", "scan ms", "ratio");
  double slowest = 0, smallestRatio = 0;
  bool all = true;
  for (const Case& c : cases) {
    const auto indexed = reporter.medians.find(c.name + "/indexed");
    const auto scan = reporter.medians.find(c.name + "/scan");
    if (indexed == reporter.medians.end() || scan == reporter.medians.end()) {
      all = false;
      continue;
    }
    const double ratio = scan->second / indexed->second;
    std::printf("%-26s %12.3f %12.3f %9.1fx\n", c.name.c_str(), indexed->second, scan->second, ratio);
    slowest = std::max(slowest, indexed->second);
    smallestRatio = smallestRatio == 0 ? ratio : std::min(smallestRatio, ratio);
  }
  if (!all) std::printf("(some cases were filtered out or failed)\n");
  std::printf("slowest indexed median %.3f ms (goal <= 2 ms): %s\n", slowest, slowest <= 2 ? "met" : "missed");
  std::printf("smallest ratio %.1fx (goal >= 10x): %s\n", smallestRatio, smallestRatio >= 10 ? "met" : "missed");
  return 0;
}
