#pragma once
// The windows with a web view live in a library of their own (app/web),
// loaded when the first of them opens: a start then loads neither the web
// engine nor the GL renderer it needs. The library hands over this table.
#include <QString>

class QWidget;

namespace lunavex {

struct WebWindows {
  // The web-page window on a caption and address, owned by owner or nullptr.
  void (*OpenWebPage)(const QString& title, const QString& url, QWidget* owner);
  // Writes the share page for poem and shows it; a failed write is told over
  // messageParent and no window opens. False then.
  bool (*OpenSharePage)(const QString& poem, QWidget* messageParent);
  // The dictionary and surname-origin windows, owned by owner.
  void (*OpenDictionary)(QWidget* owner);
  void (*OpenSurnameOrigin)(QWidget* owner);
  // "历史上的今天": modal, without an owner; returns once it has closed.
  void (*OpenHistoryOfTheDay)();
};

// The table, loading the library on the first call. When it cannot be
// loaded, says so in a box over messageParent and returns nullptr (and tries
// again on the next call).
const WebWindows* TheWebWindows(QWidget* messageParent);

// The library's file: "liblunavex_web.so" beside the library that holds this
// code. Tests point it elsewhere; an empty path goes back to the default.
QString WebWindowsLibraryPath();
void SetWebWindowsLibraryPath(const QString& path);

}  // namespace lunavex
