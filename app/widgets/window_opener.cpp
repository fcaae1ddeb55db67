#include "app/widgets/window_opener.h"

#include <QEventLoop>
#include <QPointer>

#include <map>

namespace lunavex {

namespace window_opener_detail {
namespace {

// Window thread only.
std::map<std::type_index, QPointer<QWidget>>& OpenWindows() {
  static std::map<std::type_index, QPointer<QWidget>> windows;
  return windows;
}

}  // namespace
}  // namespace window_opener_detail

Qt::WindowFlags OwnedWindowFlags(const QWidget* owner) {
  if (!owner) return Qt::Window;
  return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
         Qt::WindowCloseButtonHint;
}

void DestroyRemainingWindows() {
  // Copied first: a window's owned windows go with it.
  const auto windows = window_opener_detail::OpenWindows();
  for (const auto& [type, window] : windows) delete window.data();
  window_opener_detail::OpenWindows().clear();
}

namespace window_opener_detail {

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
  // Reparenting a window that holds a web view would mark the owner as
  // holding one too (Qt carries that mark up to the new parent), and the
  // owner would then no longer repaint what other windows uncover. Windows
  // with web views therefore come here owned, with these flags, already.
  const Qt::WindowFlags flags = OwnedWindowFlags(owner);
  if (window->parentWidget() != owner || window->windowType() != (flags & Qt::WindowType_Mask)) {
    // A state asked for while the widget was a child (made with its owner as
    // parent) is only noted on the widget and never reaches the window
    // system: ask for it again once the widget is a window.
    const Qt::WindowStates asked = window->isWindow() ? Qt::WindowNoState : window->windowState();
    window->setParent(owner, flags);
    if (asked != Qt::WindowNoState) {
      window->setWindowState(Qt::WindowNoState);
      window->setWindowState(asked);
    }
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

}  // namespace window_opener_detail
}  // namespace lunavex
