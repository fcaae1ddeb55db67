#pragma once
// Opening windows: each window class has at most one open window. Opening a
// window that is open brings it to the front (restored when minimised)
// instead of constructing a second one, so its constructor (the created
// handler) runs once per opening. Closing a window destroys it.
//
// An owned window is transient for its owner: the window manager keeps it
// above the owner, and it is destroyed with the owner. A window class that
// shows a web view takes its owner as the last argument of its constructor
// and passes it on as QWidget(owner, OwnedWindowFlags(owner)): it must be
// owned before the view exists (see ShowNewWindow).
#include <QWidget>

#include <type_traits>
#include <typeindex>
#include <utility>

namespace lunavex {

// The window flags of a window owned by owner (nullptr: a window of its own).
// An owned window is a dialog-type window, which is what makes X11 window
// managers keep it above its owner; it keeps the buttons of a normal window.
Qt::WindowFlags OwnedWindowFlags(const QWidget* owner);

// Destroys every window opened here that is still there (windows without an
// owner outlive the main window): call before the application object goes,
// so that no web page outlives the web engine's profile.
void DestroyRemainingWindows();

namespace window_opener_detail {
QWidget* FindWindow(std::type_index type);
void BringToFront(QWidget* window);
// Registers window, gives it owner (unless it has it with the owned flags
// already), keeping the window state it asked for, and shows it; for a
// modal window runs a local event loop until it has been destroyed.
void ShowNewWindow(std::type_index type, QWidget* window, QWidget* owner, bool modal);
}  // namespace window_opener_detail

// The open window of class W, or nullptr. A window that has been closed
// (and waits for its deletion) no longer counts as open.
template <class W>
W* FindOpenWindow() {
  return static_cast<W*>(window_opener_detail::FindWindow(std::type_index(typeid(W))));
}

// Opens the window of class W, owned by owner (nullptr: no owner). A
// non-modal open returns the window at once. A modal open returns when the
// window has been destroyed, and then returns nullptr. When W is already
// open it is brought to the front and returned at once.
template <class W, class... A>
W* OpenWindow(QWidget* owner, bool modal, A&&... args) {
  if (W* open = FindOpenWindow<W>()) {
    window_opener_detail::BringToFront(open);
    return open;
  }
  W* window = nullptr;
  if constexpr (std::is_constructible_v<W, A&&..., QWidget*>) {
    window = new W(std::forward<A>(args)..., owner);
  } else {
    window = new W(std::forward<A>(args)...);
  }
  window_opener_detail::ShowNewWindow(std::type_index(typeid(W)), window, owner, modal);
  return modal ? nullptr : window;
}

}  // namespace lunavex
