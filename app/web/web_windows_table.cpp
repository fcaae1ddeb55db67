// The table the program takes when it loads this library (see
// app/widgets/web_windows.h).
#include "app/web/dictionary_window.h"
#include "app/web/history_of_the_day_window.h"
#include "app/web/share_page.h"
#include "app/web/surname_origin_window.h"
#include "app/web/web_engine_setup.h"
#include "app/web/web_page_opener.h"
#include "app/widgets/web_windows.h"
#include "app/widgets/window_opener.h"

// Exported with C linkage so that the program can find it by name in the loaded library. Every
// call returns the address of the same table.
extern "C" Q_DECL_EXPORT const lunavex::WebWindows* LunavexWebWindows() {
  using namespace lunavex;
  // The table is a function-local static, so PrepareWebEngine runs once, on the first call, before
  // any entry can make a web view.
  static const WebWindows table = [] {
    PrepareWebEngine();
    return WebWindows{
        [](const QString& title, const QString& url, QWidget* owner) { OpenWebPage(title, url, owner); },
        [](const QString& poem, QWidget* messageParent) { return OpenSharePage(poem, messageParent); },
        [](QWidget* owner) { OpenWindow<DictionaryWindow>(owner, false); },
        [](QWidget* owner) { OpenWindow<SurnameOriginWindow>(owner, false); },
        [] { OpenHistoryOfTheDay(); },
    };
  }();
  return &table;
}
