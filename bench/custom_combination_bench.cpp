// Loading one line into the custom-combination window on the carried poem
// database: the largest candidate list (不 at position 1, seven characters)
// from "全部重选(&C)" until the list is filled and "确认选择" is enabled.
// Goals: median at most 30 ms per load; the window thread never stalls more
// than 50 ms meanwhile (a 1 ms timer on it records the longest gap between
// two of its ticks). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/generation/custom_combination_window.h"
#include "app/widgets/window_opener.h"
#include "bench/median_reporter.h"
#include "core/globals.h"
#include "generation/candidate_file.h"
#include "generation/poem_query.h"
#include "platform/database.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

const QString kImage = QStringLiteral(LUNAVEX_BINARY_DIR "/generated/databases/poem.db");

CustomCombinationWindow* window = nullptr;
double longestGapMs = 0;
int listed = 0;

void BM_LoadLargestLine(benchmark::State& state) {
  auto* reselect = window->findChild<QPushButton*>(QStringLiteral("按钮2"));
  auto* confirm = window->findChild<QPushButton*>(QStringLiteral("按钮3"));
  auto* list = window->findChild<QListWidget*>(QStringLiteral("列表框1"));
  QElapsedTimer gap;
  QTimer ticker;
  ticker.setInterval(1);
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGapMs = std::max(longestGapMs, gap.nsecsElapsed() / 1e6);
    gap.restart();
  });
  for (auto _ : state) {
    gap.start();
    ticker.start();
    reselect->click();  // the result box is empty: loads line 1 at once
    while (!confirm->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    state.PauseTiming();
    listed = list->count();
    state.ResumeTiming();
  }
  state.counters["lines"] = listed;
}

BENCHMARK(BM_LoadLargestLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  const testing_support::ScratchHome scratch("lunavex-bench-");
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);

  DatabaseConnection poems;
  if (!QFile::exists(kImage) || !poems.Connect(kImage, QString(), ConnectMode::ReadOnly)) {
    std::fprintf(stderr, "no poem database at %s: build this benchmark again\n", qPrintable(kImage));
    return 1;
  }
  Globals().DataFolder = scratch.Tmp() + QStringLiteral("/");
  CandidateLineQuery query;
  query.Kind = PoemKind::SevenCharacter;
  query.Character = QStringLiteral("不");
  query.Position = 1;
  if (!WriteCandidateFile(Globals().DataFolder, 1, QueryCandidateLines(poems, query).Lines)) return 1;
  CustomCombinationOpening opening;
  opening.RhymeVisible = true;
  opening.RhymeChecked = true;
  opening.DataFolder = Globals().DataFolder;
  opening.CandidateFileCount = 1;
  window = OpenWindow<CustomCombinationWindow>(nullptr, false, std::move(opening));
  while (!window->findChild<QPushButton*>(QStringLiteral("按钮3"))->isEnabled()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }

  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto median = reporter.medians.find("BM_LoadLargestLine");
  if (median != reporter.medians.end()) {
    std::printf("\n%d candidate lines: median %.2f ms per load (goal <= 30 ms): %s\n", listed, median->second,
                median->second <= 30 ? "met" : "missed");
  }
  std::printf("longest window-thread gap %.2f ms (goal <= 50 ms): %s\n", longestGapMs,
              longestGapMs <= 50 ? "met" : "missed");
  window->close();
  return 0;
}
