#pragma once
// The page of the browser windows. Pages on the web may not open local files:
// the only local file the view loads is the one its opener handed over. That
// local page (the share page) loads pictures, scripts and frames from the web
// but reads no replies and no other local file. A page opens a new window (in
// the default browser) only when the user asked for it with a click or a key.
#include <QUrl>
#include <QWebEnginePage>

#include <functional>

namespace lunavex {

// The address a web view loads for the text an opener handed over: an http
// or https address as it stands, an absolute local path as a file address,
// anything else as an empty address (nothing is loaded).
QUrl PageAddress(const QString& text);

// True when a navigation to url may go ahead while localFile (a file
// address, or empty) is the one local page the view may show.
bool MayNavigate(const QUrl& url, const QUrl& localFile);

// True when a request for url made by a page whose first party is
// firstParty may go ahead. Requests of web pages are not restricted here;
// the local page localFile may ask for itself and for http or https
// addresses, except those whose replies a script reads (readByScript).
bool LocalPageMayRequest(const QUrl& url, const QUrl& firstParty, const QUrl& localFile, bool readByScript);

class LocalPageGuard;

class GuardedWebPage : public QWebEnginePage {
  Q_OBJECT

 public:
  explicit GuardedWebPage(QObject* parent = nullptr);

  // The one local file this page may show (the handed-over address when it is
  // a file), or an empty address.
  void SetAllowedLocalFile(const QUrl& file);

  // Where a page's request for a new window (a link to a new window, a
  // script's window.open, a share button), made by a user's gesture, goes:
  // its http or https address to the default browser. Tests put their own in.
  std::function<bool(const QUrl& url)> OpenOutside;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  QUrl allowedLocalFile_;
  LocalPageGuard* guard_ = nullptr;
};

}  // namespace lunavex
