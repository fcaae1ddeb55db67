#pragma once
// The main() of a benchmark of the main window: HOME and the XDG folders in
// a scratch folder, offscreen unless QT_QPA_PLATFORM says otherwise, the
// process on one processor as the program's is, one shown MainWindow (given
// to the benchmarks through *window, once its start has settled) while they
// run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdlib>

#include "app/main_window.h"
#include "platform/processes.h"
#include "tests/common/scratch_home.h"

inline int RunWindowBenchmarks(int argc, char** argv, lunavex::MainWindow** window) {
  lunavex::processes::PinToFirstAllowedProcessor();
  const testing_support::ScratchHome scratch("lunavex-bench-");
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  lunavex::MainWindow main;
  main.show();
  *window = &main;
  // The start settles first: its first frames and its update check (which
  // loads the network library on a thread) are not part of any run.
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  *window = nullptr;
  return 0;
}
