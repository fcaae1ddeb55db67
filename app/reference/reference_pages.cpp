#include "app/reference/reference_pages.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/reference/star_sign_window.h"
#include "app/widgets/web_windows.h"
#include "core/globals.h"
#include "core/site_addresses.h"
#include "reference/article_pages.h"
#include "reference/horoscope_pages.h"
#include "reference/site_pages.h"

namespace lunavex {
namespace {

void OpenArticle(const QString& articleText, bool fortune, QWidget* owner, const ReferenceOpeners& openers) {
  const ProgramGlobals& globals = Globals();
  openers.OpenWebPage(reference::ArticleTitle(articleText),
                      reference::ArticlePageAddress(globals.ContentHostUrl, globals.SiteFolder, articleText, fortune),
                      owner);
}

}  // namespace

ReferenceOpeners DefaultReferenceOpeners() {
  return {[](const QString& title, const QString& url, QWidget* owner) {
            if (const WebWindows* web = TheWebWindows(owner)) web->OpenWebPage(title, url, owner);
          },
          [](const QUrl& url) { return QDesktopServices::openUrl(url); },
          [](QWidget* owner) { return ChooseStarSign(owner); }};
}

void OpenArticlePage(const QString& articleText, QWidget* owner, const ReferenceOpeners& openers) {
  OpenArticle(articleText, true, owner, openers);
}

void OpenReferencePage(const QString& articleText, QWidget* owner, const ReferenceOpeners& openers) {
  OpenArticle(articleText, false, owner, openers);
}

void OpenHoroscopePage(const reference::HoroscopeEntry& entry, QWidget* owner, const ReferenceOpeners& openers) {
  Globals().WebPageTitle = entry.Text;
  const int sign = openers.ChooseStarSign(owner);
  if (sign <= 0) return;
  openers.OpenWebPage(entry.Text, reference::HoroscopePageAddress(Globals().ContentHostUrl, sign, entry.PageDigit),
                      owner);
}

void OpenCalendarPage(const ReferenceOpeners& openers) {
  openers.OpenWebPage(QStringLiteral("万年历"), reference::CalendarPageAddress(Globals().ContentHostUrl), nullptr);
}

void OpenLuckyDayPage(const ReferenceOpeners& openers) {
  openers.OpenWebPage(QStringLiteral("黄道吉日"), reference::LuckyDayPageAddress(Globals().ContentHostUrl), nullptr);
}

bool OpenInBrowser(const QString& address, const ReferenceOpeners& openers) {
  if (!IsWebAddress(address)) return false;
  return openers.OpenUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace lunavex
