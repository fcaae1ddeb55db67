/*
 * Tests the history-of-the-day window: the date it opens on, its month and day boxes, the
 * show-date button, back and home, closing mid-load, and the modal menu opener. Pages come from
 * the fixture's server. Target builds the expected request target with reference::MakeHistoryPage,
 * so the expected address and the window's address come from the same rule.
 * Globals().HistoryPageRecord is set or changed in several tests to show which actions read or
 * write it and which ignore it.
 */
#include <QComboBox>
#include <QDate>
#include <QDeadlineTimer>
#include <QFrame>
#include <QPushButton>

#include "app/web/history_of_the_day_window.h"
#include "app/widgets/window_opener.h"
#include "reference/reference_addresses.h"
#include "reference_window_fixture.h"

namespace lunavex {
namespace {

using testing_support::ModalWatch;
using testing_support::ReferenceWindowTest;
using testing_support::RunEventsFor;
using testing_support::WaitFor;

QByteArray Target(int month, int day) {
  return QUrl(reference::MakeHistoryPage("http://h", month, day).Address)
      .toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
}

class HistoryWindowTest : public ReferenceWindowTest {
 protected:
  // Opens the window as its menu item does for the date month/day.
  void Open(int month, int day) {
    // The record and the date handed to the constructor describe the same day. Open returns only
    // once that page has been asked for.
    Globals().HistoryPageRecord = reference::MakeHistoryPage(Globals().ContentHostUrl, month, day);
    window = std::make_unique<HistoryOfTheDayWindow>(Globals().HistoryPageRecord, month, day);
    window->show();
    ASSERT_TRUE(WaitForPage(window.get(), Target(month, day)));
  }
  // Both boxes are found by object name. Item index i holds the number i + 1, as Choose relies on.
  QComboBox* Month() { return window->findChild<QComboBox*>(QStringLiteral("组合框1")); }
  QComboBox* Day() { return window->findChild<QComboBox*>(QStringLiteral("组合框2")); }
  QPushButton* ShowDate() { return window->findChild<QPushButton*>(QStringLiteral("按钮1")); }
  // Chooses month and day as the user does (the month's activation included).
  void Choose(int month, int day) {
    Month()->setCurrentIndex(month - 1);
    // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand to run
    // the window's reaction to a user's choice.
    emit Month()->activated(month - 1);
    Day()->setCurrentIndex(day - 1);
  }
  std::unique_ptr<HistoryOfTheDayWindow> window;
};

TEST_F(HistoryWindowTest, OpensOnTheHandedDate) {
  Open(3, 5);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天3月5日"));
  EXPECT_EQ(Month()->currentText(), "3");
  EXPECT_EQ(Day()->currentText(), "5");
  EXPECT_EQ(LastPage(), QByteArray("/today/index.asp?key=3%D4%C25%C8%D5"));
  auto* panel = window->findChild<QFrame*>(QStringLiteral("外形框1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  // The panel's place is checked to the pixel.
  EXPECT_EQ(panel->geometry(), QRect(464, 5, 192, 26));
  auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
  QStringList texts;
  for (QAction* a : toolbar->actions()) texts.append(a->text());
  EXPECT_EQ(texts, (QStringList{"返回首页", "后退", "前进", "打印本页", "关闭"}));
}

// Choosing changes neither the title nor the requests; only the click does. The click sets the
// title at once and records the new caption in the globals. Back then returns to 3/5, while home
// goes to 12/31, the date shown last.
TEST_F(HistoryWindowTest, ShowDateAsksForTheChosenDateAndHomeKeepsIt) {
  Open(3, 5);
  Choose(12, 31);
  const int requests = PageCount();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天3月5日"));  // nothing yet
  QCoreApplication::processEvents();
  EXPECT_EQ(PageCount(), requests);
  ShowDate()->click();
  // The button stays usable after a click, even while the page loads.
  EXPECT_TRUE(ShowDate()->isEnabled());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天12月31日"));
  ASSERT_TRUE(WaitForPage(window.get(), "/today/index.asp?key=12%D4%C231%C8%D5"));
  EXPECT_EQ(Globals().HistoryPageRecord.Caption, QStringLiteral("历史上的今天12月31日"));
  Click(window.get(), "后退");
  EXPECT_TRUE(WaitForPage(window.get(), "/today/index.asp?key=3%D4%C25%C8%D5"));
  Click(window.get(), "返回首页");
  EXPECT_TRUE(WaitForPage(window.get(), "/today/index.asp?key=12%D4%C231%C8%D5"));
}

// The page comes from the opener, whatever HistoryPageRecord holds; home
// shows the date shown last in this window.
TEST_F(HistoryWindowTest, TakesItsPageFromItsOpenerNotFromTheGlobals) {
  // The globals hold a different date, 1/2, while the window is built with its own page for 3/5.
  const HistoryPage other = reference::MakeHistoryPage(Globals().ContentHostUrl, 1, 2);
  Globals().HistoryPageRecord = other;
  window = std::make_unique<HistoryOfTheDayWindow>(reference::MakeHistoryPage(Globals().ContentHostUrl, 3, 5), 3, 5);
  window->show();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天3月5日"));
  ASSERT_TRUE(WaitForPage(window.get(), Target(3, 5)));
  EXPECT_EQ(Globals().HistoryPageRecord.Address, other.Address);  // opening writes no record
  Choose(12, 31);
  ShowDate()->click();
  ASSERT_TRUE(WaitForPage(window.get(), Target(12, 31)));
  Click(window.get(), "后退");
  ASSERT_TRUE(WaitForPage(window.get(), Target(3, 5)));
  // The record is reset to 1/2 just before home, so reaching 12/31 proves that home ignores the
  // globals.
  Globals().HistoryPageRecord = other;
  Click(window.get(), "返回首页");
  EXPECT_TRUE(WaitForPage(window.get(), Target(12, 31)));
}

// Every month, February included, gets days 1 to 31.
TEST_F(HistoryWindowTest, DayListIsOneToThirtyOneWhateverTheMonth) {
  Open(1, 31);
  for (int month = 1; month <= 12; ++month) {
    Choose(month, 1);
    ASSERT_EQ(Day()->count(), 31) << month;
    EXPECT_EQ(Day()->itemText(30), "31");
  }
  // A chosen 31st stays when the month changes.
  Choose(1, 31);
  // Index 1 is February. The chosen 31 must survive the month's activation.
  Month()->setCurrentIndex(1);
  emit Month()->activated(1);
  EXPECT_EQ(Day()->currentText(), "31");
  // The date pair is not checked: a day the month lacks is asked for too.
  const struct {
    int month;
    int day;
  } dates[] = {{2, 30}, {2, 31}, {4, 31}};
  // Each impossible date is still put in the title and asked of the server unchanged.
  for (const auto& d : dates) {
    Choose(d.month, d.day);
    ShowDate()->click();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天%1月%2日").arg(d.month).arg(d.day));
    EXPECT_TRUE(WaitForPage(window.get(), Target(d.month, d.day))) << d.month << "/" << d.day;
  }
}

// The window deletes itself on close while a navigation is still pending. The QPointer turns null
// once it is gone, and the last 300 ms let late replies arrive with no window left to take them.
TEST_F(HistoryWindowTest, ClosingDuringNavigationIsSafe) {
  Open(3, 5);
  Choose(7, 31);
  QPointer<HistoryOfTheDayWindow> alive(window.get());
  window->setAttribute(Qt::WA_DeleteOnClose);
  ShowDate()->click();
  // release hands ownership to the delete-on-close, so the unique_ptr does not delete the window a
  // second time.
  Click(window.release(), "关闭");
  EXPECT_TRUE(WaitFor([&] { return alive.isNull(); }));
  RunEventsFor(300);
}

// The menu item reads today's date once, opens the window modally and
// returns when it has been destroyed.
TEST_F(HistoryWindowTest, MenuOpenerShowsTodayModally) {
  const QDate today = QDate::currentDate();
  QString caption, month, day;
  bool modal = false;
  bool loaded = false;
  // The deadline lets the watch close the window even when the page never loads. loaded then stays
  // false and the test fails instead of hanging.
  const QDeadlineTimer deadline(testing_support::kWaitTimeoutMs);
  const ModalWatch watch([&](QWidget*) {
    HistoryOfTheDayWindow* open = FindOpenWindow<HistoryOfTheDayWindow>();
    // Closes the window once its page is up, or when it never comes.
    if (!open) return false;
    loaded = ShowsPage(open, Target(today.month(), today.day()));
    // Returning false passes on this call. The values are recorded and the window closed only once
    // the page is up or the deadline has passed.
    if (!loaded && !deadline.hasExpired()) return false;
    caption = open->windowTitle();
    // Either sign counts as modal: the window's own flag, or Qt reporting it as the active modal
    // widget.
    modal = open->isModal() || QApplication::activeModalWidget() == open;
    month = open->findChild<QComboBox*>(QStringLiteral("组合框1"))->currentText();
    day = open->findChild<QComboBox*>(QStringLiteral("组合框2"))->currentText();
    Click(open, "关闭");
    return true;
  });
  // The checks below rely on this call returning only after the window was closed and destroyed.
  OpenHistoryOfTheDay();
  EXPECT_TRUE(loaded);
  EXPECT_EQ(FindOpenWindow<HistoryOfTheDayWindow>(), nullptr);
  EXPECT_EQ(caption, QStringLiteral("历史上的今天%1月%2日").arg(today.month()).arg(today.day()));
  EXPECT_EQ(month, QString::number(today.month()));
  EXPECT_EQ(day, QString::number(today.day()));
  EXPECT_TRUE(modal);
}

}  // namespace
}  // namespace lunavex
