#pragma once
// An X server of the test's own (Xvfb on a display number it picks itself, so
// that parallel tests never share one) and, on demand, an openbox window
// manager on it.
#include <QProcess>
#include <QRect>
#include <QString>

#include <sys/types.h>

namespace testing_support {

class XServer {
 public:
  XServer() = default;
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Starts Xvfb (1280 x 800, 24 bits) and points DISPLAY at it; made before
  // the application object. False when it did not come up within 20 s.
  bool Start();
  QString Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  QString display_;
};

class WindowManager {
 public:
  ~WindowManager() { Stop(); }
  // Starts openbox on DISPLAY and waits until it manages the screen.
  bool Start();
  void Stop();

 private:
  QProcess process_;
};

// Output of an X utility (xprop, xdotool) run on DISPLAY; "" when it failed.
QString RunXTool(const QString& program, const QStringList& arguments);

// The client windows of the window manager, bottom to top.
QList<quint64> StackingOrder();

// The window that window is transient for (WM_TRANSIENT_FOR), or 0.
quint64 TransientFor(quint64 window);

// Where the X server has window now (its client area, in screen
// coordinates); empty when it could not be read. Unlike a widget's geometry,
// which changes as soon as the program asks, this changes only once the
// window manager has done what was asked.
QRect PlaceOnScreen(quint64 window);

// A real click of the first mouse button at a screen point, through the X
// server (the window manager sees it).
bool ClickAt(const QPoint& point);

}  // namespace testing_support
