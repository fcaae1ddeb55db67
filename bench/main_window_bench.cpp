// Smart-random runs through the main window on the carried poem database:
// the window thread must stay responsive while the worker fills the list.
// A 5 ms timer on the window thread records the longest gap between two of
// its ticks during a run (goal: under 50 ms). Also reported: the rows.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under
// xvfb-run); HOME and the XDG folders point at a scratch folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/main_window.h"
#include "tests/app/main_window_access.h"
#include "bench/window_bench_main.h"
#include "app/widgets/text_box.h"


namespace {

using namespace lunavex;

MainWindow* window = nullptr;

struct RunResult {
  double longestGapMs = 0;
  int rows = 0;
};

RunResult RunOnce(const QString& title, bool five, int modeIndex) {
  (five ? Controls(*window).FiveCharRadio : Controls(*window).SevenCharRadio)->click();
  Controls(*window).ModeCombo->setCurrentIndex(modeIndex);
  Controls(*window).RhymeCheck->setChecked(true);
  SetTextBoxText(Controls(*window).TitleBox, title);

  RunResult result;
  QElapsedTimer clock;
  QTimer ticker;
  ticker.setInterval(5);
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    result.longestGapMs = std::max(result.longestGapMs, clock.nsecsElapsed() / 1e6);
    clock.restart();
  });
  clock.start();
  ticker.start();
  Controls(*window).GenerateButton->click();
  while (!Controls(*window).GenerateButton->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  ticker.stop();
  result.rows = Controls(*window).PoemList->topLevelItemCount();
  return result;
}

void BM_RunThroughWindow(benchmark::State& state, const char* title, bool five, int modeIndex) {
  double longest = 0;
  int rows = 0;
  for (auto _ : state) {
    const RunResult r = RunOnce(QString::fromUtf8(title), five, modeIndex);
    longest = std::max(longest, r.longestGapMs);
    rows = r.rows;
  }
  state.counters["longest_gap_ms"] = longest;
  state.counters["rows"] = rows;
}

BENCHMARK_CAPTURE(BM_RunThroughWindow, wo_ai_xiao_li_five, "我爱小丽", true, 0)
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, zhang_xiao_jing_seven_moving, "张小静我爱你", false, 7)
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, ten_characters_five, "春花秋月何时了往事知多", true, 0)
    ->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, bu_many_rows_seven, "不知不觉", false, 0)
    ->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, &window); }
