// Opening the web-page window: from the opener's call until the created
// handler is done and the page has started loading (goal: at most 150 ms for
// every window after the first of the run). The first window of the run,
// which also starts the web engine, is measured once and reported apart.
// Needs an X display: run under xvfb-run (QT_QPA_PLATFORM=xcb is the default
// here); HOME and the XDG folders point at a scratch folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QWebEngineView>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "app/web/web_engine_setup.h"
#include "app/web/web_page_opener.h"
#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

QString pagePath;
double firstOpenMs = 0;

// Opens the window on the page and returns the milliseconds until loading started.
double OpenAndWaitForLoading() {
  QElapsedTimer clock;
  clock.start();
  bool started = false;
  WebPageWindow* window = OpenWebPage(QStringLiteral("百家姓"), pagePath, nullptr);
  QWebEngineView* view = window->findChild<QWebEngineView*>(QStringLiteral("超文本浏览框1"));
  QObject::connect(view, &QWebEngineView::loadStarted, [&] { started = true; });
  while (!started) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return clock.nsecsElapsed() / 1e6;
}

void CloseWindow() {
  QPointer<WebPageWindow> window = FindOpenWindow<WebPageWindow>();
  if (!window) return;
  window->close();
  while (window) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

void BM_FirstWebPageWindow(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(firstOpenMs / 1000.0);
  state.counters["first_open_ms"] = firstOpenMs;
}
BENCHMARK(BM_FirstWebPageWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LaterWebPageWindow(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CloseWindow();
    state.ResumeTiming();
    const double ms = OpenAndWaitForLoading();
    state.SetIterationTime(ms / 1000.0);
    longest = std::max(longest, ms);
  }
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_LaterWebPageWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  const testing_support::ScratchHome scratch("lunavex-bench-");
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  lunavex::PrepareWebEngine();
  QApplication app(argc, argv);

  pagePath = scratch.Tmp() + QStringLiteral("/page.htm");
  QFile page(pagePath);
  if (!page.open(QIODevice::WriteOnly)) return 1;
  page.write("<html><head><title>page</title></head><body><p>\xe7\x99\xbe\xe5\xae\xb6\xe5\xa7\x93</p></body></html>");
  page.close();

  firstOpenMs = OpenAndWaitForLoading();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseWindow();
  return 0;
}
