#pragma once
// The general browser window: one address in a web view under the caption its
// opener chose, with a toolbar to return to the first page, go back and
// forward, print and close. Opened through OpenWebPage (web_page_opener.h).
#include <QString>

#include "app/web/browser_window.h"

namespace lunavex {

class WebPageWindow : public BrowserWindow {
  Q_OBJECT

 public:
  // The created handler: the caption title (the form caption "历史上的今天"
  // when it is empty), the address url shown (a local file path like a
  // page), the window maximised.
  WebPageWindow(const QString& title, const QString& url, QWidget* parent = nullptr);

  // An open window asked to open another page takes its caption and address.
  void ShowHandedPage(const QString& title, const QString& url);
};

}  // namespace lunavex
