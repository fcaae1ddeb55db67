#include "app/widgets/window_opener.h"

#include <QEventLoop>
#include <QPointer>

#include <map>

namespace lunavex::window_opener_detail {

namespace {

// Window thread only.
std::map<std::type_index, QPointer<QWidget>>& OpenWindows() {
  static std::map<std::type_index, QPointer<QWidget>> windows;
  return windows;
}

}  // namespace

QWidget* FindWindow(std::type_index type) {
  auto& windows = OpenWindows();
  const auto it = windows.find(type);
  if (it == windows.end()) return nullptr;
  QWidget* window = it->second.data();
  // Closing hides the window and schedules its deletion: it is gone.
  if (!window || window->isHidden()) {
    windows.erase(it);
    return nullptr;
  }
  return window;
}

void BringToFront(QWidget* window) {
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void ShowNewWindow(std::type_index type, QWidget* window, QWidget* owner, bool modal) {
  OpenWindows()[type] = window;
  window->setAttribute(Qt::WA_DeleteOnClose);
  if (owner && window->parentWidget() != owner) {
    window->setParent(owner, window->windowFlags() | Qt::Window);
  }
  if (!modal) {
    window->show();
    return;
  }
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  QPointer<QWidget> alive = window;
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->show();
  if (alive) loop.exec();
}

}  // namespace lunavex::window_opener_detail
