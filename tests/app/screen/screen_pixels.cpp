/*
 * Reads screen pixels from the root window and compares them, building three waits on top:
 * SettledPixels for a steady picture, ShowsAgain for a return to a known one, and Covered for a
 * change away from it. Each screen read first processes pending events.
 */
#include "screen_pixels.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "wait_for.h"

namespace testing_support {

QImage ScreenPixels(const QRect& rect) {
  QCoreApplication::processEvents();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  // Sizes differ: the count is that of the larger picture, e.g. 100 x 10 against 100 x 12 gives
  // 1200.
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    // The mask drops the alpha byte, so only red, green and blue are compared.
    for (int x = 0; x < a.width(); ++x) count += (pa[x] & 0xffffff) != (pb[x] & 0xffffff);
  }
  return count;
}

QImage SettledPixels(const QRect& rect) {
  QImage last = ScreenPixels(rect);
  QImage now;
  const bool settled = WaitFor(
      [&] {
        RunEventsFor(300);
        now = ScreenPixels(rect);
        // Settled only when two reads 300 ms apart match exactly; otherwise the newer read becomes
        // the reference.
        if (DifferingPixels(now, last) == 0) return true;
        last = now;
        return false;
      },
      20000);
  // A null picture when the 20 s ran out.
  return settled ? now : QImage();
}

// The screen is taken every 50 ms at most while it is not there yet.
bool ShowsAgain(const QRect& rect, const QImage& expected, int* differing) {
  return WaitFor(
      [&] {
        *differing = DifferingPixels(ScreenPixels(rect), expected);
        if (*differing != 0) RunEventsFor(50);
        return *differing == 0;
      },
      20000);
}

bool Covered(const QRect& rect, const QImage& before) {
  return WaitFor(
      [&] {
        if (DifferingPixels(ScreenPixels(rect), before) != 0) return true;
        RunEventsFor(50);
        return false;
      },
      20000);
}

bool IsExposed(const QWidget* window) {
  return window && window->windowHandle() && window->windowHandle()->isExposed();
}

QRect BandDownTo(const QWidget* window, const QWidget* child) {
  const QPoint top = window->mapToGlobal(QPoint(0, 0));
  const int bottom = child->mapToGlobal(QPoint(0, child->height())).y();
  // QRect's corner form includes both corners, hence bottom - 1: a toolbar ending at global y 80
  // gives a band whose last row is 79.
  return QRect(top, QPoint(top.x() + window->width() - 1, bottom - 1));
}

}  // namespace testing_support
