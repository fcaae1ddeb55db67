#pragma once
// The main() of a benchmark of the main window: HOME and the XDG folders in
// a scratch folder, offscreen unless QT_QPA_PLATFORM says otherwise, one
// shown MainWindow (given to the benchmarks through *window) while they run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

#include "app/main_window.h"

inline int RunWindowBenchmarks(int argc, char** argv, lunavex::MainWindow** window) {
  QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/lunavex-bench-XXXXXX"));
  const QByteArray root = scratch.path().toLocal8Bit();
  setenv("HOME", root.constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  lunavex::MainWindow main;
  main.show();
  *window = &main;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  *window = nullptr;
  return 0;
}
