#include "app/web/guarded_web_page.h"

#include <QDesktopServices>
#include <QDir>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

#include "core/site_addresses.h"

namespace lunavex {

QUrl PageAddress(const QString& text) {
  if (IsWebAddress(text)) return QUrl(text, QUrl::StrictMode);
  if (!text.isEmpty() && QDir::isAbsolutePath(text)) return QUrl::fromLocalFile(QDir::cleanPath(text));
  return {};
}

bool MayNavigate(const QUrl& url, const QUrl& localFile) {
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("file")) {
    return !localFile.isEmpty() && url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == localFile;
  }
  // Qt's own resources are no pages of ours either.
  return scheme != QLatin1String("qrc");
}

bool LocalPageMayRequest(const QUrl& url, const QUrl& firstParty, const QUrl& localFile, bool readByScript) {
  if (!firstParty.isLocalFile()) return true;
  const auto bare = [](const QUrl& u) { return u.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery); };
  if (url.isLocalFile()) return !localFile.isEmpty() && bare(url) == localFile && !readByScript;
  return IsWebAddress(url.toString(QUrl::FullyEncoded)) && !readByScript;
}

// Holds the local page's requests to what LocalPageMayRequest allows.
class LocalPageGuard : public QWebEngineUrlRequestInterceptor {
 public:
  explicit LocalPageGuard(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}
  QUrl localFile;

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const auto type = info.resourceType();
    const bool readByScript = type == QWebEngineUrlRequestInfo::ResourceTypeXhr ||
                              type == QWebEngineUrlRequestInfo::ResourceTypePing ||
                              type == QWebEngineUrlRequestInfo::ResourceTypeCspReport ||
                              type == QWebEngineUrlRequestInfo::ResourceTypePluginResource;
    if (!LocalPageMayRequest(info.requestUrl(), info.firstPartyUrl(), localFile, readByScript)) info.block(true);
  }
};

namespace {

// Stands in for a new window: takes the first address the new window would
// show, hands it on when it is a web address, and goes away.
class NewWindowCatcher : public QWebEnginePage {
 public:
  NewWindowCatcher(QWebEngineProfile* profile, GuardedWebPage* opener)
      : QWebEnginePage(profile, opener), opener_(opener) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame || url.scheme() == QLatin1String("about")) return true;
    if (IsWebAddress(url.toString(QUrl::FullyEncoded)) && opener_->OpenOutside) opener_->OpenOutside(url);
    deleteLater();
    return false;
  }

 private:
  GuardedWebPage* opener_;
};

}  // namespace

GuardedWebPage::GuardedWebPage(QObject* parent)
    : QWebEnginePage(parent), OpenOutside([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  QWebEngineSettings* s = settings();
  // A local page (the share page) reads no other local file; it reaches the
  // web only while it is the handed page, through the guard.
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  // New windows only on a user's gesture (a click on a link or a button).
  s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  guard_ = new LocalPageGuard(this);
  setUrlRequestInterceptor(guard_);
}

void GuardedWebPage::SetAllowedLocalFile(const QUrl& file) {
  allowedLocalFile_ = file;
  guard_->localFile = file;
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, !file.isEmpty());
}

bool GuardedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (!MayNavigate(url, allowedLocalFile_)) return false;
  return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* GuardedWebPage::createWindow(WebWindowType) { return new NewWindowCatcher(profile(), this); }

}  // namespace lunavex
