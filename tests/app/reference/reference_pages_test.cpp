/*
 * Checks the functions that open reference pages. Each receives a ReferenceOpeners whose three
 * callbacks record what would be opened instead of showing anything. The fixture resets the
 * program globals, sets a content host and site folder, and resets the globals again afterwards so
 * no test leaks state. Each recorded page carries a title, an address and an owner widget, which
 * lets the tests check how the addresses are built from the globals.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <QWidget>

#include "app/reference/reference_pages.h"
#include "core/globals.h"
#include "reference/horoscope_pages.h"

namespace lunavex {
namespace {

// One recorded OpenWebPage call.
struct Opened {
  QString title;
  QString url;
  QWidget* owner;
};

class ReferencePagesTest : public testing::Test {
 protected:
  ReferencePagesTest() {
    Globals() = ProgramGlobals();
    Globals().ContentHostUrl = QStringLiteral("https://content.test");
    Globals().SiteFolder = QStringLiteral("cts");
    // Records each page in call order instead of opening it.
    openers_.OpenWebPage = [this](const QString& title, const QString& url, QWidget* owner) {
      pages_.append({title, url, owner});
    };
    openers_.OpenUrl = [this](const QUrl& url) {
      urls_.append(url);
      return true;
    };
    // Returns sign_, which each test sets beforehand; the tests treat 0 as no sign chosen.
    openers_.ChooseStarSign = [this](QWidget* owner) {
      askedOwner_ = owner;
      ++asked_;
      return sign_;
    };
  }
  ~ReferencePagesTest() override { Globals() = ProgramGlobals(); }

  ReferenceOpeners openers_;
  QList<Opened> pages_;
  QList<QUrl> urls_;
  int sign_ = 0;
  int asked_ = 0;
  QWidget* askedOwner_ = nullptr;
  QWidget owner_;
};

TEST_F(ReferencePagesTest, ArticleOpenersBuildTheirFoldersAddresses) {
  // The argument is a title and a file name separated by '|'. The title is the part before the '|'
  // without its .htm ending. The address is the host, then the site folder, then a folder that
  // differs per opener, then the file.
  OpenReferencePage(QStringLiteral("百家姓.htm|bjx.htm"), &owner_, openers_);
  OpenArticlePage(QStringLiteral("手相占卜.htm|200992522246130.htm"), &owner_, openers_);
  ASSERT_EQ(pages_.size(), 2);
  EXPECT_EQ(pages_[0].title, QStringLiteral("百家姓"));
  EXPECT_EQ(pages_[0].url, QStringLiteral("https://content.test/cts/gzzs/bjx.htm"));
  EXPECT_EQ(pages_[0].owner, &owner_);
  EXPECT_EQ(pages_[1].title, QStringLiteral("手相占卜"));
  EXPECT_EQ(pages_[1].url, QStringLiteral("https://content.test/cts/qtzs/200992522246130.htm"));
}

TEST_F(ReferencePagesTest, HoroscopeAsksForASignAndOpensItsPage) {
  sign_ = 5;
  OpenHoroscopePage(reference::HoroscopeEntries()[2], &owner_, openers_);  // 本周运势
  EXPECT_EQ(askedOwner_, &owner_);
  ASSERT_EQ(pages_.size(), 1);
  EXPECT_EQ(pages_[0].title, QStringLiteral("本周运势"));
  // Sign 5 for this entry gives astro53.htm, and this address does not use the site folder.
  EXPECT_EQ(pages_[0].url, QStringLiteral("https://content.test/P20111229/astro/astro53.htm"));
  EXPECT_EQ(pages_[0].owner, &owner_);
}

TEST_F(ReferencePagesTest, NoSignNoPageButTheTitleIsSet) {
  sign_ = 0;
  OpenHoroscopePage(reference::HoroscopeEntries()[0], &owner_, openers_);
  EXPECT_EQ(asked_, 1);
  EXPECT_TRUE(pages_.isEmpty());
  // With no sign chosen, the page title is still stored in the global WebPageTitle.
  EXPECT_EQ(Globals().WebPageTitle, QStringLiteral("今日运势"));
}

TEST_F(ReferencePagesTest, CalendarPagesHaveNoOwner) {
  OpenCalendarPage(openers_);
  OpenLuckyDayPage(openers_);
  ASSERT_EQ(pages_.size(), 2);
  EXPECT_EQ(pages_[0].title, QStringLiteral("万年历"));
  EXPECT_EQ(pages_[0].url, QStringLiteral("https://content.test/wnl2/index.html"));
  EXPECT_EQ(pages_[0].owner, nullptr);
  EXPECT_EQ(pages_[1].title, QStringLiteral("黄道吉日"));
  EXPECT_EQ(pages_[1].url, QStringLiteral("https://content.test/j2010.htm"));
  EXPECT_EQ(pages_[1].owner, nullptr);
}

TEST_F(ReferencePagesTest, OnlyWebAddressesReachTheBrowser) {
  EXPECT_TRUE(OpenInBrowser(QStringLiteral("https://s.test/cts/help/"), openers_));
  // Each of these is refused before OpenUrl is called, since urls_ ends up holding only the first
  // address.
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "", "s.test/help/", "smb://host/share"}) {
    EXPECT_FALSE(OpenInBrowser(QString::fromUtf8(address), openers_)) << address;
  }
  EXPECT_EQ(urls_, QList<QUrl>{QUrl("https://s.test/cts/help/")});
  // When OpenUrl fails, OpenInBrowser reports false even for an accepted address.
  openers_.OpenUrl = [](const QUrl&) { return false; };  // no browser
  EXPECT_FALSE(OpenInBrowser(QStringLiteral("https://s.test/"), openers_));
}

}  // namespace
}  // namespace lunavex
