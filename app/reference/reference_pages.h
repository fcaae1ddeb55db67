#pragma once
// The openers of the main window's reference entries: article pages,
// horoscope pages and calendar pages in the web-page window, and the links
// that go to the default browser. Each takes the routines it opens through,
// so that a caller (or a test) can put its own in.
#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace lunavex {

namespace reference {
struct HoroscopeEntry;
}  // namespace reference

struct ReferenceOpeners {
  // Shows a page in the web-page window (caption, address, owner or nullptr).
  std::function<void(const QString& title, const QString& url, QWidget* owner)> OpenWebPage;
  // Hands an address to the default browser; false when it could not.
  std::function<bool(const QUrl& url)> OpenUrl;
  // Asks for a star sign (1..12, or 0 for none), owned by owner.
  std::function<int(QWidget* owner)> ChooseStarSign;
};

// The program's own: the web-page window, the desktop's default browser and
// the star-sign window.
ReferenceOpeners DefaultReferenceOpeners();

// An article of "[&Z]占卜算命" (folder "/qtzs/") or of "[&M]民俗知识"
// ("/gzzs/"): caption before the first ".", page after the first "|",
// owned by owner.
void OpenArticlePage(const QString& articleText, QWidget* owner, const ReferenceOpeners& openers);
void OpenReferencePage(const QString& articleText, QWidget* owner, const ReferenceOpeners& openers);

// WebPageTitle := the entry's text; asks for a sign; opens its page owned by
// owner, or nothing when no sign was chosen.
void OpenHoroscopePage(const reference::HoroscopeEntry& entry, QWidget* owner, const ReferenceOpeners& openers);

// "万年历" and "黄道吉日": pages without an owner.
void OpenCalendarPage(const ReferenceOpeners& openers);
void OpenLuckyDayPage(const ReferenceOpeners& openers);

// Hands address to the default browser when it is an http or https
// address; false (nothing opened) otherwise or when the browser failed.
bool OpenInBrowser(const QString& address, const ReferenceOpeners& openers);

}  // namespace lunavex
