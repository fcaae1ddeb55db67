#pragma once
// Helpers of the reference window tests: a local server, whose every path
// answers a page naming it, that the content-host setting points at; the
// window's controls by form name; and the input box and message boxes
// answered while a handler waits on them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWebEngineView>

#include <functional>
#include <optional>

#include "app/main_window_fixture.h"
#include "common/local_http_server.h"
#include "common/modal_answers.h"
#include "core/globals.h"

namespace testing_support {

class ReferenceWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qEnvironmentVariableIsSet("DISPLAY")) << "web views need an X display (xvfb-run)";
    ASSERT_TRUE(server.Listening());
    server.NamePagesOfUnroutedPaths();
    lunavex::Globals().ContentHostUrl = server.BaseUrl();
    lunavex::Globals().SiteFolder = QStringLiteral("cts");
  }

  static QWebEngineView* Browser(QWidget* window) {
    return window->findChild<QWebEngineView*>(QStringLiteral("超文本浏览框1"));
  }

  // How many pages were asked for (the site icon left out).
  int PageCount() const {
    int count = 0;
    for (const HttpRequestSeen& seen : server.Requests()) count += IsIcon(seen.Path) ? 0 : 1;
    return count;
  }

  // The last request target that was not the site icon.
  QByteArray LastPage() const {
    const QList<HttpRequestSeen> seen = server.Requests();
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (!IsIcon(it->Path)) return it->Path;
    }
    return {};
  }

  // Whether the browser shows target (path and query as sent).
  static bool ShowsPage(QWidget* window, const QByteArray& target) {
    // The served page's title is its request target.
    return Browser(window)->title() == QString::fromLatin1(target) && Shown(window) == target;
  }

  // Waits until the browser shows target.
  static bool WaitForPage(QWidget* window, const QByteArray& target) {
    return WaitFor([&] { return ShowsPage(window, target); });
  }

  // The browser's address without scheme and host, as sent.
  static QByteArray Shown(QWidget* window) {
    return Browser(window)->url().toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
  }

  static void Click(QWidget* window, const QString& text) {
    auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
    ASSERT_NE(toolbar, nullptr);
    for (QAction* action : toolbar->actions()) {
      if (action->text() == text) {
        action->trigger();
        return;
      }
    }
    FAIL() << "no button " << text.toStdString();
  }

  struct Answer {
    bool asked = false;
    QString inputTitle;
    bool messageShown = false;
    QString messageText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
  };

  // Clicks the search button; the input box gets text (or is cancelled when
  // text is nullopt); a message box that follows is recorded and closed.
  static Answer Search(QWidget* window, const QString& button, const std::optional<QString>& text) {
    Answer answer;
    const ModalWatch watch([&](QWidget* modal) {
      if (qobject_cast<QInputDialog*>(modal)) {
        answer.asked = true;
        answer.inputTitle = AnswerModal(modal, text ? testing_support::Answer::Accept : testing_support::Answer::Cancel,
                                        text.value_or(QString()))
                                .title;
      } else if (qobject_cast<QMessageBox*>(modal)) {
        const SeenBox seen = AnswerModal(modal, testing_support::Answer::Accept);
        answer.messageShown = true;
        answer.messageText = seen.text;
        answer.icon = seen.icon;
      }
      return false;  // answers every box until the handler returns
    });
    Click(window, button);
    QCoreApplication::processEvents();
    return answer;
  }

  static bool IsIcon(const QByteArray& target) { return target.endsWith("/favicon.ico"); }

  LocalHttpServer server;
};

}  // namespace testing_support
