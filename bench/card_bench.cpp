// Card drawing and saving on the largest built-in background (604 x 488):
// redrawing a four-line card after a change of font, colour or place (goal:
// median <= 16 ms), saving the card as a JPG from its BMP snapshot (goal:
// <= 100 ms), and the card window's thread while the poem is dragged about
// at 60 drops a second: a 5 ms timer on the window thread records the
// longest gap between two of its ticks (goal: under 50 ms).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

#include "app/cards/card_canvas.h"
#include "app/cards/card_window.h"
#include "app/cards/card_window_opener.h"
#include "cards/card_background.h"
#include "cards/card_drawing.h"
#include "cards/picture_files.h"
#include "core/globals.h"
#include "median_reporter.h"
#include "platform/checked_file.h"
#include "tests/common/scratch_home.h"

namespace {

using namespace lunavex;

// Four lines of seven characters joined by CR LF; the same text feeds the direct drawing and the
// card window.
const QString kPoem = QStringLiteral("我春风秋月携酒\r\n意爱平生事侠游\r\n撩乱小情最是君\r\n人间何丽不悠悠");
// Set in main from the scratch home before any benchmark runs; the JPG benchmark writes its files
// here and the drag benchmark uses it as the data folder.
QString scratchFolder;

// The request every card benchmark starts from: the canvas takes the size of built-in background
// 1, font size 36.
CardRequest Largest() {
  CardRequest request;
  request.PoemText = kPoem;
  request.ModeText = QStringLiteral("从第1字递增[顺序]");
  request.Background = BuiltInBackground(1);
  request.CanvasSize = request.Background.size();
  request.Style.Size = 36;
  return request;
}

void BM_RedrawAfterChange(benchmark::State& state) {
  CardRequest request = Largest();
  int step = 0;
  for (auto _ : state) {
    // Three kinds of change in turn, so no two iterations in a row draw the same card. Because of
    // the post-increment, step already holds the next value inside the case: the second iteration
    // takes case 1 with step 2, colour (2, 255, 0); the third takes the default with step 3,
    // offset (23, 33).
    switch (step++ % 3) {
      case 0:
        request.Style.Size = request.Style.Size == 36 ? 48 : 36;
        request.Style.Bold = !request.Style.Bold;
        break;
      case 1:
        request.HiddenColour = QColor(step % 256, 255, 0);
        break;
      default:
        request.OffsetX = 20 + step % 200;
        request.OffsetY = 30 + step % 150;
    }
    // Keeps the drawn card from being discarded as unused.
    benchmark::DoNotOptimize(RenderCard(request));
  }
}
BENCHMARK(BM_RedrawAfterChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveJpgFromSnapshot(benchmark::State& state) {
  const QString snapshot = scratchFolder + "/snapshot.bmp";
  const QString target = scratchFolder + "/card.jpg";
  // The snapshot is written once before the loop, so only the BMP-to-JPEG conversion is timed;
  // each iteration overwrites the same target.
  WriteFileChecked(snapshot, EncodeBmp24(RenderCard(Largest())));
  const JpegOptions options{.Quality = static_cast<int>(state.range(0))};
  for (auto _ : state) {
    if (ConvertBmpToJpeg(snapshot, target, options) != JpegConversionResult::Done) {
      state.SkipWithError("conversion failed");
    }
  }
}
BENCHMARK(BM_SaveJpgFromSnapshot)
    ->Arg(100)
    ->Arg(75)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  // A press reports the left button held; a release reports none held. The local point is mapped
  // to global coordinates for the event.
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

void BM_WindowThreadWhileDragging(benchmark::State& state) {
  // The data folder must be set before the window opens.
  Globals().DataFolder = scratchFolder + "/";
  CardWindow* window = OpenCardWindow(nullptr, kPoem, QStringLiteral("从第1字递增[顺序]"));
  auto* canvas = window->findChild<CardCanvas*>(QStringLiteral("画板1"));
  double longest = 0;
  int drawings = 0;
  // Counts CardDrawn across all three iterations, not per iteration.
  QObject::connect(window, &CardWindow::CardDrawn, window, [&] { ++drawings; });
  for (auto _ : state) {
    QElapsedTimer clock;
    // The timers are rebuilt each iteration, but longest is not reset, so the reported gap is the
    // worst over all iterations.
    QTimer ticker;
    ticker.setInterval(5);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longest = std::max(longest, clock.nsecsElapsed() / 1e6);
      clock.restart();
    });
    int drop = 0;
    QTimer dragger;
    dragger.setInterval(16);
    QObject::connect(&dragger, &QTimer::timeout, [&] {
      // Drop points wrap inside 300 x 200 from (20, 20): drop 50 gives (20 + 350 % 300, 20 + 250 %
      // 200) = (70, 70).
      const QPoint at(20 + (drop * 7) % 300, 20 + (drop * 5) % 200);
      ++drop;
      SendMouse(canvas, QEvent::MouseButtonPress, at);
      SendMouse(canvas, QEvent::MouseButtonRelease, at);
    });
    clock.start();
    ticker.start();
    dragger.start();
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    dragger.stop();
    ticker.stop();
  }
  state.counters["longest_gap_ms"] = longest;
  state.counters["drawings_shown"] = drawings;
  window->close();
  // Runs any deletion that the close posted before main goes on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_WindowThreadWhileDragging)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const testing_support::ScratchHome scratch("lunavex-bench-");
  scratchFolder = scratch.Tmp();
  // The platform is read when QApplication is built, so it must be set before.
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // Settings go into the scratch folder.
  Globals().SettingsFilePath = scratch.Tmp() + "/settings.ini";
  Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");

  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
