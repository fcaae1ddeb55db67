/*
 * Builds the general browser window on BrowserWindow with its toolbar commands and first page. It
 * can later switch an open window to a newly handed caption and address.
 */
#include "app/web/web_page_window.h"

#include "core/globals.h"

namespace lunavex {
namespace {

// The form caption passed to BrowserWindow, and the caption used when a handed title is empty.
const QString kFormCaption = QStringLiteral("历史上的今天");

}  // namespace

WebPageWindow::WebPageWindow(const QString& title, const QString& url, QWidget* parent)
    : BrowserWindow(kFormCaption, parent) {
  setObjectName(QStringLiteral("WebPageWindow"));
  SetCommands({
      // Home is the address WebPageUrl holds at the click.
      {QStringLiteral("返回首页"), QStringLiteral(":/web/web_home.png"),
       [this] { ShowAddress(Globals().WebPageUrl, LocalPages::HandedFile); }},
      BackCommand(),
      ForwardCommand(),
      PrintCommand(QStringLiteral("打印本页")),
      CloseCommand(),
  });
  // An empty title leaves the caption as the base constructor left it.
  if (!title.isEmpty()) setWindowTitle(title);
  ShowFirstPage(url, LocalPages::HandedFile);
}

void WebPageWindow::ShowHandedPage(const QString& title, const QString& url) {
  // Here the fallback is set explicitly, because an open window may still show an earlier handed
  // title.
  setWindowTitle(title.isEmpty() ? kFormCaption : title);
  ShowAddress(url, LocalPages::HandedFile);
}

}  // namespace lunavex
