#pragma once
// Helpers of the web-page window tests: waiting on the window thread, the
// window's controls by their form names, and scripts run in its page.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QVariant>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "common/wait_for.h"

namespace testing_support {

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
  const bool loaded = WaitFor([&] {
    return view->url() == url && !view->page()->isLoading() &&
           RunScript(window, QStringLiteral("document.readyState == 'complete' ? location.href : ''")).toString() ==
               url.toString(QUrl::FullyEncoded);
  });
  if (!loaded) {
    qWarning() << "waited for" << url << "view at" << view->url() << "loading" << view->page()->isLoading()
               << RunScript(window, QStringLiteral("document.readyState + ' ' + location.href"));
  }
  return loaded;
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

// Closes every open web-page window and lets the closing finish.
inline void CloseWebPageWindow() {
  if (lunavex::WebPageWindow* open = lunavex::FindOpenWindow<lunavex::WebPageWindow>()) {
    QPointer<lunavex::WebPageWindow> gone = open;
    open->close();
    WaitFor([&] { return gone.isNull(); });
  }
}

}  // namespace testing_support
