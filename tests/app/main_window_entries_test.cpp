// Every menu and toolbar entry of the main window to its page, address or
// window, through recording openers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QUrl>

#include "app/archive/archive_window.h"
#include "app/cards/card_window.h"
#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/reference/character_lookup_window.h"
#include "app/web/dictionary_window.h"
#include "app/web/history_of_the_day_window.h"
#include "app/web/surname_origin_window.h"
#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "common/closed_port.h"
#include "core/globals.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "reference/article_pages.h"
#include "ui_main_window.h"
#include "update/check_outcome.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;

// A port of our own that refuses: the start-up update check finds nothing.
const QString kHost = testing_support::ClosedLocalUrl();
// kSite ends in a slash, so the link addresses checked below show whether entries join paths
// without doubling it. kFortune is expected back unchanged.
const QString kSite = QStringLiteral("https://soft.test/acro/");
const QString kFortune = QStringLiteral("https://fortune.test/suan");

// One call recorded by the OpenWebPage stub. A null owner means the page was opened without a
// parent window.
struct Opened {
  QString title;
  QString url;
  QWidget* owner;
};

class MainWindowEntriesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The settings are written before the window is built. "SiteFolder" appears as the "/poems/"
    // segment of every article address.
    FreshSettings(
        {{"ContentHostUrl", kHost}, {"SiteFolder", "poems"}, {"SoftwareSiteUrl", kSite}, {"FortuneSiteUrl", kFortune}});
    window_ = std::make_unique<MainWindow>();
    // The openers are replaced right after construction, so entries record what they would open
    // instead of showing pages or starting the browser. The OpenUrl stub reports success.
    window_->Openers.OpenWebPage = [this](const QString& title, const QString& url, QWidget* owner) {
      pages_.append({title, url, owner});
    };
    window_->Openers.OpenUrl = [this](const QUrl& url) {
      urls_.append(url.toString());
      return true;
    };
    // The chooser also checks that it is asked with the main window as owner. It returns whatever
    // sign_ the test set, and 0 stands for a cancelled choice.
    window_->Openers.ChooseStarSign = [this](QWidget* owner) {
      EXPECT_EQ(owner, window_.get());
      return sign_;
    };
  }
  void TearDown() override {
    window_.reset();
    FreshSettings();
  }

  // Triggers item and returns the one page it opened.
  Opened PageOf(QAction* item) {
    // Both records are cleared first, so each call judges this item alone. PageOf demands exactly
    // one page and no browser address.
    pages_.clear();
    urls_.clear();
    item->trigger();
    EXPECT_TRUE(urls_.isEmpty()) << item->text().toStdString();
    EXPECT_EQ(pages_.size(), 1) << item->text().toStdString();
    // value() with a default returns an empty record when nothing opened, so the failed
    // expectation is reported instead of reading past the end.
    return pages_.value(0, Opened{});
  }

  // Triggers item and returns the one address it gave the browser.
  QString LinkOf(QAction* item) {
    pages_.clear();
    urls_.clear();
    item->trigger();
    EXPECT_TRUE(pages_.isEmpty()) << item->text().toStdString();
    EXPECT_EQ(urls_.size(), 1) << item->text().toStdString();
    return urls_.value(0);
  }

  QAction* ToolbarButton(const QString& text) {
    for (QAction* a : Form(*window_).MainToolbar->actions()) {
      if (a->text() == text) return a;
    }
    // Returns nullptr when no toolbar action has this text, which the callers' ASSERT catches.
    return nullptr;
  }

  std::unique_ptr<MainWindow> window_;
  QList<Opened> pages_;
  QStringList urls_;
  int sign_ = 0;
};

TEST_F(MainWindowEntriesTest, EveryArticleEntryOpensItsPageOwnedByTheWindow) {
  const QList<reference::ArticleGroup>& groups = reference::ArticleGroups();
  int folk = 0;
  int fortune = 0;
  for (const reference::ArticleGroup& group : groups) {
    for (const reference::ArticleEntry& entry : group.Entries) {
      // Groups are walked in order, with one counter per item list, so fortune groups map onto
      // FortuneArticleItems and the rest onto FolkArticleItems. value() gives nullptr past the
      // end, so a missing item fails the ASSERT.
      QAction* item = group.Fortune ? Controls(*window_).FortuneArticleItems.value(fortune++)
                                    : Controls(*window_).FolkArticleItems.value(folk++);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(), entry.Title);
      const Opened page = PageOf(item);
      EXPECT_EQ(page.title, item->text());
      // The address is kHost + "/poems/" + "qtzs/" for fortune groups or "gzzs/" for the rest,
      // then the entry's page file. For example, the first folk item gives kHost +
      // "/poems/gzzs/bjx.htm".
      EXPECT_EQ(page.url, kHost + "/poems/" + (group.Fortune ? "qtzs/" : "gzzs/") + entry.PageFile);
      EXPECT_EQ(page.owner, window_.get());
    }
  }
  // The two counters together must reach the fixed total, so no entry is skipped.
  EXPECT_EQ(folk + fortune, 106);
  // The worked example and the entry that shares its sub-menu's name.
  EXPECT_EQ(PageOf(Controls(*window_).FolkArticleItems[0]).url, kHost + "/poems/gzzs/bjx.htm");
  // The entry at index 9 of the fourth fortune sub-menu must still open its own page like any
  // other item.
  QAction* palm = Controls(*window_).FortuneArticleMenus[3]->actions().value(9);
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->text(), QStringLiteral("手相占卜"));
  EXPECT_EQ(PageOf(palm).url, kHost + "/poems/qtzs/200992522246130.htm");
}

TEST_F(MainWindowEntriesTest, HoroscopeEntriesOpenTheChosenSignsPage) {
  const struct {
    // A pointer to member lets each row name which control to trigger. The sign set just before is
    // what the chooser returns.
    QAction* MainWindowControls::*item;
    const char* text;
    int sign;
    const char* page;
  } rows[] = {
      {&MainWindowControls::TodayHoroscopeItem, "今日运势", 12, "astro121.htm"},
      {&MainWindowControls::TomorrowHoroscopeItem, "明日运势", 1, "astro12.htm"},
      {&MainWindowControls::WeekHoroscopeItem, "本周运势", 5, "astro53.htm"},
      {&MainWindowControls::MonthHoroscopeItem, "本月运势", 10, "astro104.htm"},
  };
  for (const auto& row : rows) {
    sign_ = row.sign;
    const Opened page = PageOf(Controls(*window_).*row.item);
    EXPECT_EQ(page.title, QString::fromUtf8(row.text));
    EXPECT_EQ(page.url, kHost + "/P20111229/astro/" + row.page);
    EXPECT_EQ(page.owner, window_.get());
  }
  // A chooser returning 0 leaves nothing opened.
  sign_ = 0;  // cancelled: nothing opens
  pages_.clear();
  Controls(*window_).MonthHoroscopeItem->trigger();
  EXPECT_TRUE(pages_.isEmpty());
}

TEST_F(MainWindowEntriesTest, CalendarEntriesOpenPagesWithoutAnOwner) {
  const Opened calendar = PageOf(Controls(*window_).CalendarItem);
  EXPECT_EQ(calendar.title, QStringLiteral("万年历"));
  EXPECT_EQ(calendar.url, kHost + "/wnl2/index.html");
  // Unlike the article pages, the calendar pages are opened with a null owner.
  EXPECT_EQ(calendar.owner, nullptr);
  const Opened lucky = PageOf(Controls(*window_).LuckyDayItem);
  EXPECT_EQ(lucky.title, QStringLiteral("黄道吉日"));
  EXPECT_EQ(lucky.url, kHost + "/j2010.htm");
  EXPECT_EQ(lucky.owner, nullptr);
}

TEST_F(MainWindowEntriesTest, LinkEntriesGoToTheBrowserWithOneSlash) {
  const struct {
    QAction* item;
    QString address;
  } rows[] = {
      {Controls(*window_).QuickHelpItem, "https://soft.test/acro/help/"},
      {Controls(*window_).HelpItem, "https://soft.test/acro/help/"},
      {Controls(*window_).ContactItem, "https://soft.test/acro/about.htm"},
      {Controls(*window_).SampleItem, "https://soft.test/acro/sample.htm"},
      {Controls(*window_).HomePageItem, "https://soft.test/acro/"},
      {Controls(*window_).OnlineFortuneItem, kFortune},
      {ToolbarButton(QStringLiteral("使用帮助")), "https://soft.test/acro/help/"},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.item, nullptr);
    EXPECT_EQ(LinkOf(row.item), row.address) << row.item->text().toStdString();
    // Each link also shows its address in the form's LinkOpener label.
    EXPECT_EQ(Form(*window_).LinkOpener->text(), row.address);
  }
  // Links go only to the browser stub. The web-page hand-over global stays empty.
  EXPECT_EQ(Globals().WebPageUrl, QString());  // links write no hand-over global
}

// The open window of class W owned by owner, closed again so that the next
// row starts without it; false when no such window opened.
template <class W>
bool OpenedAndClosed(QWidget* owner) {
  W* open = FindOpenWindow<W>();
  if (open == nullptr) return false;
  // The window counts only if its parent is the owner and it is a top-level window. It is deleted
  // either way, so the next row's search cannot find it.
  const bool owned = open->parentWidget() == owner && open->isWindow();
  delete open;
  return owned;
}

TEST_F(MainWindowEntriesTest, WindowEntriesOpenTheirWindowsOwnedByTheWindow) {
  MainWindow* w = window_.get();
  // Each row pairs an entry with a check. Card entries must also empty CardPoemText, and lookup
  // entries must set LookupTabIndex to 0 through 3 to pick the lookup window's tab.
  const struct {
    QAction* item;
    std::function<bool()> opened;
  } rows[] = {
      {Controls(*w).ArchiveItem, [w] { return OpenedAndClosed<ArchiveWindow>(w); }},
      {ToolbarButton(QStringLiteral("诗词存档")), [w] { return OpenedAndClosed<ArchiveWindow>(w); }},
      {Controls(*w).QuickCardItem, [w] { return Globals().CardPoemText.isEmpty() && OpenedAndClosed<CardWindow>(w); }},
      {ToolbarButton(QStringLiteral("制作贺卡")),
       [w] { return Globals().CardPoemText.isEmpty() && OpenedAndClosed<CardWindow>(w); }},
      {Controls(*w).QuickLookupItem,
       [w] { return Globals().LookupTabIndex == 0 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {ToolbarButton(QStringLiteral("文字查询")),
       [w] { return Globals().LookupTabIndex == 0 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {Controls(*w).FiveElementItem,
       [w] { return Globals().LookupTabIndex == 0 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {Controls(*w).SimplifiedStrokeItem,
       [w] { return Globals().LookupTabIndex == 1 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {Controls(*w).KangxiStrokeItem,
       [w] { return Globals().LookupTabIndex == 2 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {Controls(*w).PinyinItem,
       [w] { return Globals().LookupTabIndex == 3 && OpenedAndClosed<CharacterLookupWindow>(w); }},
      {Controls(*w).DictionaryItem, [w] { return OpenedAndClosed<DictionaryWindow>(w); }},
      {ToolbarButton(QStringLiteral("新华字典")), [w] { return OpenedAndClosed<DictionaryWindow>(w); }},
      {Controls(*w).SurnameOriginItem, [w] { return OpenedAndClosed<SurnameOriginWindow>(w); }},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.item, nullptr);
    // Old values are planted before each trigger, so the global checks pass only if the entry
    // wrote them.
    Globals().CardPoemText = QStringLiteral("旧诗");
    Globals().LookupTabIndex = -1;
    pages_.clear();
    urls_.clear();
    row.item->trigger();
    EXPECT_TRUE(row.opened()) << row.item->text().toStdString();
    EXPECT_TRUE(pages_.isEmpty() && urls_.isEmpty()) << row.item->text().toStdString();
  }
}

TEST_F(MainWindowEntriesTest, HistoryEntryOpensItsModalWindowWithoutAnOwner) {
  bool seen = false;
  bool ownerless = false;
  // The history window is modal, so trigger() returns only after it closes. The watch looks for it
  // while it is shown, records whether it has a parent, and closes it.
  const testing_support::ModalWatch watch([&](QWidget*) {
    auto* open = FindOpenWindow<HistoryOfTheDayWindow>();
    if (!open) return false;
    seen = true;
    ownerless = open->parentWidget() == nullptr;
    open->close();
    return true;
  });
  Controls(*window_).HistoryTodayItem->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(ownerless);
  EXPECT_TRUE(Globals().HistoryPageRecord.Caption.startsWith(QStringLiteral("历史上的今天")));
  // Only the prefixes of the caption and address are checked. The rest after "key=" is not fixed
  // by the test.
  EXPECT_TRUE(Globals().HistoryPageRecord.Address.startsWith(kHost + "/today/index.asp?key="));
  EXPECT_EQ(FindOpenWindow<HistoryOfTheDayWindow>(), nullptr);
}

TEST_F(MainWindowEntriesTest, UpdateEntryTellsTheCheckResult) {
  // The content host offers no newer version: once the start-up check
  // (started when the window is first drawn) is done, the entry tells the
  // result of that check.
  window_->show();
  // show() starts the update check. The test waits up to 20000 ms for its outcome to be stored
  // before triggering the entry.
  ASSERT_TRUE(testing_support::WaitFor([] { return LastUpdateCheckOutcome().OfferMade; }, 20000));
  const UpdateCheckState state = LastUpdateCheckOutcome().State;
  const testing_support::SeenBox shown =
      testing_support::MessageShownBy([this] { Controls(*window_).UpdateItem->trigger(); });
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.title, QStringLiteral("检测结果"));
  // Either outcome is accepted, because a refusing port may be recorded as unreachable or as no
  // newer version.
  if (state == UpdateCheckState::Unreachable) {
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("启动时未能连接升级服务器"))) << shown.text.toStdString();
  } else {
    EXPECT_EQ(shown.text, QStringLiteral("您的版本是最新的!"));
  }
}

TEST_F(MainWindowEntriesTest, PopupEntriesActOnTheSelectedRow) {
  const QString poem = QStringLiteral("我行春山中 爱此江南春 小楼一夜听 丽日照山川 ");
  Form(*window_).TitleBox->setText(QStringLiteral("我爱小丽"));
  Form(*window_).PoemList->AppendRows(
      {SmartRandomRow{QStringLiteral("1"), poem, QStringLiteral("十八韵之3"), QStringLiteral("双击制作贺卡")}});
  Form(*window_).PoemList->SelectRow(0);
  const QString lines = QStringLiteral("我行春山中\r\n爱此江南春\r\n小楼一夜听\r\n丽日照山川\r\n");

  // Copy turns each blank of the poem into "\r\n".
  Controls(*window_).CopyPoemItem->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), lines);

  const testing_support::SeenBox added =
      testing_support::MessageShownBy([this] { Controls(*window_).AddArchiveItem->trigger(); });
  EXPECT_EQ(added.text, QStringLiteral("已成功加入诗词存档"));

  Controls(*window_).MakeCardItem->trigger();
  // The pop-up's card entry hands the same "\r\n" lines as copy, then opens a card owned by the
  // main window.
  EXPECT_EQ(Globals().CardPoemText, lines);
  EXPECT_TRUE(OpenedAndClosed<CardWindow>(window_.get()));

  Controls(*window_).ShareItem->trigger();
  WebPageWindow* shared = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->windowTitle(), QStringLiteral("分享到微博"));
  // Share, unlike the links, writes the hand-over global. It points at share.htm in the data
  // folder, which must exist on disk.
  EXPECT_EQ(Globals().WebPageUrl, Globals().DataFolder + QStringLiteral("share.htm"));
  EXPECT_TRUE(QFile::exists(Globals().WebPageUrl));
  delete shared;
}

}  // namespace
}  // namespace lunavex
