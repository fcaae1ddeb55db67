#pragma once
// Opening the web-page window for a caption and an address.
#include <QString>

class QWidget;

namespace lunavex {

class WebPageWindow;

// Sets WebPageTitle and WebPageUrl and opens WebPageWindow on them, not
// modal, owned by owner (the main window) or without an owner (nullptr).
// When the window is open already it keeps its owner, takes the new caption
// and address and comes to the front. Returns the window.
WebPageWindow* OpenWebPage(const QString& title, const QString& url, QWidget* owner);

}  // namespace lunavex
