// The main window's reference entries: article pages, horoscope pages,
// calendar pages and the links to the software's site and the fortune site.
#include <QAction>
#include <QLabel>

#include "app/main_window.h"
#include "app/reference/reference_pages.h"
#include "core/globals.h"
#include "reference/article_pages.h"
#include "reference/horoscope_pages.h"
#include "reference/site_pages.h"
#include "ui_main_window.h"

namespace lunavex {

void MainWindow::BindReferenceEntries() {
  // Each article entry passes its fixed article text to its menu's opener.
  const QList<reference::ArticleGroup>& groups = reference::ArticleGroups();
  // Two counters walk the flat item lists in step with the entries: the third entry across all
  // fortune groups gets FortuneArticleItems[2].
  int folk = 0;
  int fortune = 0;
  for (const reference::ArticleGroup& group : groups) {
    for (const reference::ArticleEntry& entry : group.Entries) {
      // value() returns nullptr past the end of the list, so an entry without a menu item is
      // skipped rather than connected.
      QAction* item = group.Fortune ? FortuneArticleItems.value(fortune++) : FolkArticleItems.value(folk++);
      if (item == nullptr) continue;
      // The article text is computed once here and captured by value, so a click does not
      // recompute it.
      const QString text = entry.ArticleText();
      if (group.Fortune) {
        // Fortune articles open through OpenArticlePage and folk articles through
        // OpenReferencePage.
        connect(item, &QAction::triggered, this, [this, text] { OpenArticlePage(text, this, Openers); });
      } else {
        connect(item, &QAction::triggered, this, [this, text] { OpenReferencePage(text, this, Openers); });
      }
    }
  }

  // Four fixed items, today, tomorrow, week and month, are indexed by entry position, so
  // HoroscopeEntries must list at most four entries, in that order.
  QAction* const horoscopeItems[] = {TodayHoroscopeItem, TomorrowHoroscopeItem, WeekHoroscopeItem, MonthHoroscopeItem};
  const QList<reference::HoroscopeEntry>& entries = reference::HoroscopeEntries();
  for (int i = 0; i < entries.size(); ++i) {
    const reference::HoroscopeEntry entry = entries[i];
    connect(horoscopeItems[i], &QAction::triggered, this, [this, entry] { OpenHoroscopePage(entry, this, Openers); });
  }

  connect(CalendarItem, &QAction::triggered, this, [this] { OpenCalendarPage(Openers); });
  connect(LuckyDayItem, &QAction::triggered, this, [this] { OpenLuckyDayPage(Openers); });

  // Each address function is a captureless lambda converted to a plain function pointer. It runs
  // at click time, so Globals() is read when the item is used, not when it is bound.
  const auto link = [this](QAction* item, QString (*address)()) {
    connect(item, &QAction::triggered, this, [this, address] { OpenLink(address()); });
  };
  link(ContactItem, [] { return reference::ContactPageAddress(Globals().SoftwareSiteUrl); });
  link(SampleItem, [] { return reference::SamplePageAddress(Globals().SoftwareSiteUrl); });
  link(HomePageItem, [] { return Globals().SoftwareSiteUrl; });
  link(OnlineFortuneItem, [] { return Globals().FortuneSiteUrl; });
}

void MainWindow::OpenLink(const QString& address) {
  // The address is shown in the LinkOpener label before the browser is asked to open it.
  ui_->LinkOpener->setText(address);
  OpenInBrowser(address, Openers);
}

}  // namespace lunavex
