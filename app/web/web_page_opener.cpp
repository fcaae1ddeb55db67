/*
 * Records the caption and address in the program globals, then shows them in the one web-page
 * window. The globals are set first so that the window's Home command later reads this address.
 */
#include "app/web/web_page_opener.h"

#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"

namespace lunavex {

WebPageWindow* OpenWebPage(const QString& title, const QString& url, QWidget* owner) {
  ProgramGlobals& globals = Globals();
  globals.WebPageTitle = title;
  globals.WebPageUrl = url;
  // A window that is already open is handed the new caption and address directly before OpenWindow
  // is asked for the window.
  if (WebPageWindow* open = FindOpenWindow<WebPageWindow>()) open->ShowHandedPage(title, url);
  return OpenWindow<WebPageWindow>(owner, false, title, url);
}

}  // namespace lunavex
