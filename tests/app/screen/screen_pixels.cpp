#include "screen_pixels.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace testing_support {

namespace {

void Pause(int ms) {
  QDeadlineTimer until(ms);
  while (!until.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

QImage ScreenPixels(const QRect& rect) {
  QCoreApplication::processEvents();
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) count += (pa[x] & 0xffffff) != (pb[x] & 0xffffff);
  }
  return count;
}

QImage SettledPixels(const QRect& rect) {
  QDeadlineTimer deadline(20000);
  QImage last = ScreenPixels(rect);
  while (!deadline.hasExpired()) {
    Pause(300);
    QImage now = ScreenPixels(rect);
    if (DifferingPixels(now, last) == 0) return now;
    last = now;
  }
  return {};
}

bool ShowsAgain(const QRect& rect, const QImage& expected, int* differing) {
  QDeadlineTimer deadline(20000);
  for (;;) {
    *differing = DifferingPixels(ScreenPixels(rect), expected);
    if (*differing == 0) return true;
    if (deadline.hasExpired()) return false;
    Pause(50);
  }
}

bool Covered(const QRect& rect, const QImage& before) {
  QDeadlineTimer deadline(20000);
  while (DifferingPixels(ScreenPixels(rect), before) == 0) {
    if (deadline.hasExpired()) return false;
    Pause(50);
  }
  return true;
}

bool IsExposed(const QWidget* window) {
  return window && window->windowHandle() && window->windowHandle()->isExposed();
}

QRect BandDownTo(const QWidget* window, const QWidget* child) {
  const QPoint top = window->mapToGlobal(QPoint(0, 0));
  const int bottom = child->mapToGlobal(QPoint(0, child->height())).y();
  return QRect(top, QPoint(top.x() + window->width() - 1, bottom - 1));
}

}  // namespace testing_support
