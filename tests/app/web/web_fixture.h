#pragma once
// Helpers of the web-page window tests: waiting on the window thread, the
// window's controls by their form names, and scripts run in its page.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QDebug>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>
#include <QVariant>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"

namespace lunavex::testing {

// Processes events until done() holds; false when it did not within the
// deadline (a hang guard, not a speed check).
inline bool WaitFor(const std::function<bool()>& done, int deadlineMs = 30000) {
  QDeadlineTimer deadline(deadlineMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

inline QWebEngineView* BrowserOf(QWidget* window) {
  return window->findChild<QWebEngineView*>(QStringLiteral("超文本浏览框1"));
}

inline QToolBar* ToolbarOf(QWidget* window) { return window->findChild<QToolBar*>(QStringLiteral("工具条1")); }

// The index of the toolbar button with text, or -1.
inline int ButtonIndex(QWidget* window, const QString& text) {
  const QList<QAction*> actions = ToolbarOf(window)->actions();
  for (int i = 0; i < actions.size(); ++i) {
    if (actions[i]->text() == text) return i;
  }
  return -1;
}

// The result of script in the window's page.
inline QVariant RunScript(QWidget* window, const QString& script) {
  bool done = false;
  QVariant result;
  BrowserOf(window)->page()->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    done = true;
  });
  WaitFor([&] { return done; });
  return result;
}

// True once the view shows url and its document has finished loading there
// (the view takes a new address at once, before the page is loaded).
inline bool WaitForPage(QWidget* window, const QUrl& url) {
  QWebEngineView* view = BrowserOf(window);
  QDeadlineTimer deadline(30000);
  while (!deadline.hasExpired()) {
    if (view->url() == url && !view->page()->isLoading() &&
        RunScript(window, QStringLiteral("document.readyState == 'complete' ? location.href : ''")).toString() ==
            url.toString(QUrl::FullyEncoded)) {
      return true;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  qWarning() << "waited for" << url << "view at" << view->url() << "loading" << view->page()->isLoading()
             << RunScript(window, QStringLiteral("document.readyState + ' ' + location.href"));
  return false;
}

// Clicks the middle of the page's element id with the mouse, as a user does
// (a gesture, unlike a script's click). False when there is no such element.
inline bool ClickElement(QWidget* window, const QString& id) {
  const QVariantList middle =
      RunScript(window, QStringLiteral("(function () { const e = document.getElementById('%1'); if (!e) return [];"
                                       " const r = e.getBoundingClientRect();"
                                       " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                            .arg(id))
          .toList();
  if (middle.size() != 2) return false;
  QWidget* target = BrowserOf(window)->focusProxy();
  if (target == nullptr) return false;
  const QPointF at(middle[0].toDouble(), middle[1].toDouble());
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  return true;
}

// Answers the modal boxes that come up while it lives: answer(box) is called
// for each and returns true when it dealt with it. A box that is still up
// after deadlineMs is rejected, so that a test fails instead of hanging, and
// counted in LeftOpen.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(std::function<bool(QWidget*)> answer, int deadlineMs = 20000)
      : answer_(std::move(answer)), deadlineMs_(deadlineMs) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
  }
  int LeftOpen = 0;

 private:
  void Poll() {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) {
      seen_ = nullptr;
      return;
    }
    if (answer_(box)) return;
    if (seen_ != box) {
      seen_ = box;
      since_.start();
    } else if (since_.elapsed() > deadlineMs_) {
      ++LeftOpen;
      if (auto* dialog = qobject_cast<QDialog*>(box)) {
        dialog->reject();
      } else {
        box->close();
      }
    }
  }

  std::function<bool(QWidget*)> answer_;
  int deadlineMs_;
  QTimer poll_;
  QPointer<QWidget> seen_;
  QElapsedTimer since_;
};

// Closes every open web-page window and lets the closing finish.
inline void CloseWebPageWindow() {
  if (WebPageWindow* open = FindOpenWindow<WebPageWindow>()) {
    QPointer<WebPageWindow> gone = open;
    open->close();
    WaitFor([&] { return gone.isNull(); });
  }
}

}  // namespace lunavex::testing
