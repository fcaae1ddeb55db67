// Long titles through the main window on the carried poem database: titles
// of 10, 100 and 1,000 characters, five-character lines, "每句第1字", rhyme
// on. A title is the first characters of lines spread over the whole table,
// so it has the characters of ordinary text, many of them different. Goals
// for 1,000 characters: the run ends within 3 s, the peak resident memory
// of the process during a run stays at most 200 MB, the window thread never
// stalls 50 ms or more (a 5 ms timer records the longest gap between its
// ticks), and a stop ends the worker within 0.5 s, in either phase. Runs
// offscreen unless QT_QPA_PLATFORM says otherwise; HOME and the XDG folders
// point at a scratch folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/text_box.h"
#include "bench/bench_runs.h"
#include "bench/window_bench_main.h"
#include "core/databases.h"
#include "platform/database.h"
#include "platform/threads.h"
#include "tests/app/main_window_access.h"
#include "ui_main_window.h"

namespace {

using namespace lunavex;

MainWindow* window = nullptr;

QString Title(int length) { return LongTitle(PoemDatabase(), length); }

// The peak resident memory since the last ResetPeak, from /proc.
void ResetPeak() {
  QFile file(QStringLiteral("/proc/self/clear_refs"));
  if (file.open(QIODevice::WriteOnly)) file.write("5");
}

double PeakResidentMb() {
  QFile file(QStringLiteral("/proc/self/status"));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return -1;
}

struct Watch {
  QElapsedTimer clock;
  QTimer ticker;
  double longestGapMs = 0;
  Watch() {
    ticker.setInterval(5);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [this] {
      longestGapMs = std::max(longestGapMs, clock.nsecsElapsed() / 1e6);
      clock.restart();
    });
    clock.start();
    ticker.start();
  }
};

void Prepare(int length) {
  Form(*window).FiveCharRadio->click();
  Form(*window).ModeCombo->setCurrentIndex(0);
  Form(*window).RhymeCheck->setChecked(true);
  Form(*window).HomophoneCheck->setChecked(false);
  SetTextBoxText(Form(*window).TitleBox, Title(length));
}

void WaitForTheButton() {
  while (!Form(*window).GenerateButton->isEnabled()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_WholeRun(benchmark::State& state) {
  const int length = int(state.range(0));
  double longest = 0, seconds = 0, peak = 0;
  int rows = 0, distinct = 0;
  for (auto _ : state) {
    Prepare(length);
    const QString title = Form(*window).TitleBox->text();
    distinct = int(QSet<QChar>(title.begin(), title.end()).size());
    if (title.size() != length) state.SkipWithError("the table gave too few lines for the title");
    ResetPeak();
    Watch watch;
    QElapsedTimer run;
    run.start();
    Form(*window).GenerateButton->click();
    WaitForTheButton();
    seconds = std::max(seconds, run.nsecsElapsed() / 1e9);
    longest = std::max(longest, watch.longestGapMs);
    rows = Form(*window).PoemList->RowCount();
    peak = std::max(peak, PeakResidentMb());
  }
  state.counters["run_s"] = seconds;
  state.counters["longest_stall_ms"] = longest;
  state.counters["peak_rss_mb"] = peak;
  state.counters["rows"] = rows;
  state.counters["distinct_characters"] = distinct;
}

// Stops the run after delayMs, as closing the window does, and measures
// from the stop request until the worker has ended (seen by a watching
// thread, while the window thread goes on with its events).
void BM_StopDuringRun(benchmark::State& state) {
  const int delayMs = int(state.range(0));
  double slowest = 0;
  for (auto _ : state) {
    Prepare(1000);
    Form(*window).GenerateButton->click();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < delayMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const WorkerHandle worker = GetWorkerThreadHandle();
    if (!worker) {
      state.SkipWithError("the run ended before the stop");
      break;
    }
    std::atomic<double> endedMs = -1;
    QElapsedTimer stop;
    stop.start();
    worker->RequestStop();
    std::thread watcher([&] {
      worker->Join();
      endedMs = stop.nsecsElapsed() / 1e6;
    });
    while (endedMs < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    watcher.join();
    slowest = std::max(slowest, endedMs.load());
    SetWorkerThreadHandle(nullptr);
    Form(*window).GenerateButton->setEnabled(true);
    QCoreApplication::processEvents();
  }
  state.counters["stop_ms"] = slowest;
}

BENCHMARK(BM_WholeRun)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
// 100 ms: in the analysis; 1,000 ms: later, in the selection where the run
// has got that far.
BENCHMARK(BM_StopDuringRun)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, &window); }
