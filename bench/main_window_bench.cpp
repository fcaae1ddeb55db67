// Smart-random runs through the main window on the carried poem database.
// Stall: the window thread must stay responsive while the worker fills the
// list. A 5 ms timer on the window thread records the longest gap between
// two of its ticks during a run (goal: under 50 ms). Also reported: the rows.
// Speed: 我爱小丽 from the click on 生成 to the rows drawn in the list,
// against the same run in memory (a host that answers at once and keeps
// nothing), both in this process; goal: the window run's median at most 3x
// the in-memory run's.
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/text_box.h"
#include "bench/counting_host.h"
#include "bench/inline_worker.h"
#include "bench/window_bench_main.h"
#include "core/databases.h"
#include "core/globals.h"
#include "generation/smart_random.h"
#include "generation/smart_random_host.h"
#include "platform/threads.h"
#include "tests/app/main_window_access.h"
#include "ui_main_window.h"

namespace {

using namespace lunavex;

MainWindow* window = nullptr;

struct RunResult {
  double longestGapMs = 0;
  int rows = 0;
};

void ChooseOptions(const QString& title, bool five, int modeIndex) {
  (five ? Form(*window).FiveCharRadio : Form(*window).SevenCharRadio)->click();
  Form(*window).ModeCombo->setCurrentIndex(modeIndex);
  Form(*window).RhymeCheck->setChecked(true);
  SetTextBoxText(Form(*window).TitleBox, title);
}

// Tells whether a widget has been drawn since the flag was last cleared.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* widget, bool* drawn) : widget_(widget), drawn_(drawn) { widget_->installEventFilter(this); }
  ~PaintWatch() override { widget_->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) *drawn_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool* drawn_;
};

// Clicks 生成 and returns once the run has ended and the list has drawn its
// rows: drawn by the window after the last rows came in, or else now.
void ClickAndWaitForTheRows() {
  PoemListView* list = Form(*window).PoemList;
  bool drawn = false;
  const PaintWatch watch(list->viewport(), &drawn);
  const QMetaObject::Connection rows =
      QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&drawn] { drawn = false; });
  Form(*window).GenerateButton->click();
  while (!Form(*window).GenerateButton->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QObject::disconnect(rows);
  if (!drawn) list->viewport()->repaint();
}

RunResult RunOnce(const QString& title, bool five, int modeIndex) {
  ChooseOptions(title, five, modeIndex);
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
  ClickAndWaitForTheRows();
  ticker.stop();
  result.rows = Form(*window).PoemList->RowCount();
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
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, zhang_xiao_jing_seven_moving, "张小静我爱你", false, 7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, ten_characters_five, "春花秋月何时了往事知多", true, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_RunThroughWindow, bu_many_rows_seven, "不知不觉", false, 0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

double MedianMs(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Both sides in turn, several times each; the counters are their medians and
// the ratio.
void BM_WoAiXiaoLiWindowAgainstMemory(benchmark::State& state) {
  constexpr int kRepetitions = 9;
  CountingHost host;
  InlineWorker self;
  ChooseOptions(QStringLiteral("我爱小丽"), true, 0);
  std::vector<double> memory, shown;
  for (auto _ : state) {
    for (int i = 0; i < kRepetitions; ++i) {
      QElapsedTimer clock;
      clock.start();
      GenerateSmartRandomPoems(host, self, PoemDatabase(), Globals().DataFolder);
      memory.push_back(clock.nsecsElapsed() / 1e6);
      clock.restart();
      ClickAndWaitForTheRows();
      shown.push_back(clock.nsecsElapsed() / 1e6);
    }
  }
  const double memoryMs = MedianMs(memory);
  const double shownMs = MedianMs(shown);
  const int rows = Form(*window).PoemList->RowCount();
  state.counters["in_memory_ms"] = memoryMs;
  state.counters["window_ms"] = shownMs;
  state.counters["ratio"] = shownMs / memoryMs;
  state.counters["rows"] = rows;
  std::printf(
      "我爱小丽, five, 每句第1字, rhyme on, medians of %d: in memory %.2f ms (%d rows), through the window"
      " %.2f ms (%d rows), ratio %.1fx (goal <= 3x): %s\n",
      kRepetitions, memoryMs, host.rows, shownMs, rows, shownMs / memoryMs, shownMs <= 3 * memoryMs ? "met" : "missed");
}
BENCHMARK(BM_WoAiXiaoLiWindowAgainstMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, &window); }
