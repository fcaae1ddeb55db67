// The main window's entries that open the reference windows.
#include <QDate>
#include <QMenu>
#include <QMenuBar>

#include "app/main_window.h"
#include "app/web/dictionary_window.h"
#include "app/web/history_of_the_day_window.h"
#include "app/web/surname_origin_window.h"
#include "app/widgets/window_opener.h"
#include "reference_window_fixture.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;
using testing_support::ModalWatch;
using testing_support::ReferenceWindowTest;

// Goes through every QMenu under window whose title equals header exactly, accelerator marker
// included, and returns the first action in it whose text matches. It returns nullptr when nothing
// matches, which each test turns into a failed ASSERT.
QAction* MenuEntry(QWidget* window, const QString& header, const QString& text) {
  for (QMenu* menu : window->findChildren<QMenu*>()) {
    if (menu->title() != header) continue;
    for (QAction* action : menu->actions()) {
      if (action->text() == text) return action;
    }
  }
  return nullptr;
}

class ReferenceMenuTest : public ReferenceWindowTest {
 protected:
  void SetUp() override {
    ReferenceWindowTest::SetUp();
    // When the base SetUp skipped the test, no settings are written and no main window is built.
    if (IsSkipped()) return;
    // The content host is pointed at the fixture's local server, so every reference page the menus
    // open is served and named by it.
    FreshSettings({{"ContentHostUrl", server.BaseUrl()}, {"SiteFolder", "cts"}});
    window = std::make_unique<MainWindow>();
    window->show();
  }
  // Reference windows still open are closed before the main window they belong to is destroyed.
  // Pending events are run afterwards so deferred deletions finish before the next test begins.
  void TearDown() override {
    for (QWidget* open : {static_cast<QWidget*>(FindOpenWindow<DictionaryWindow>()),
                          static_cast<QWidget*>(FindOpenWindow<SurnameOriginWindow>())}) {
      if (open) open->close();
    }
    window.reset();
    QCoreApplication::processEvents();
  }
  std::unique_ptr<MainWindow> window;
};

TEST_F(ReferenceMenuTest, DictionaryFromMenuAndToolbarOnce) {
  QAction* item = MenuEntry(window.get(), QStringLiteral("[&B]快速菜单"), QStringLiteral("新华字典"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  DictionaryWindow* open = FindOpenWindow<DictionaryWindow>();
  ASSERT_NE(open, nullptr);
  // A window opened from the menu is a child of the main window, not a top-level window.
  EXPECT_EQ(open->parentWidget(), window.get());
  EXPECT_TRUE(WaitForPage(open, "/cts/html2/"));
  // The toolbar button brings the open window to the front; no second one.
  Click(window.get(), QStringLiteral("新华字典"));
  EXPECT_EQ(FindOpenWindow<DictionaryWindow>(), open);
  // Exactly one DictionaryWindow child proves the toolbar button reused the open window rather
  // than making a second one.
  EXPECT_EQ(window->findChildren<DictionaryWindow*>().size(), 1);
}

TEST_F(ReferenceMenuTest, SurnameOriginFromTheFolkMenu) {
  QAction* item = MenuEntry(window.get(), QStringLiteral("[&M]民俗知识"), QStringLiteral("姓氏起源"));
  ASSERT_NE(item, nullptr);
  item->trigger();
  SurnameOriginWindow* open = FindOpenWindow<SurnameOriginWindow>();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->parentWidget(), window.get());
  EXPECT_TRUE(WaitForPage(open, "/cts/page3/index.htm"));
}

TEST_F(ReferenceMenuTest, HistoryOfTheDayFromTheOtherMenuIsModalWithoutOwner) {
  QAction* item = MenuEntry(window.get(), QStringLiteral("[&P]其他功能"), QStringLiteral("历史上的今天"));
  ASSERT_NE(item, nullptr);
  const QDate today = QDate::currentDate();
  bool seen = false;
  // The handler runs while the modal history window blocks trigger(). It returns false until that
  // window exists. It then records whether the window has no parent and whether its title carries
  // today's month and day as plain numbers (for example, 3 and 5 for March 5). Last, it closes the
  // window so trigger() can return.
  const ModalWatch watch([&](QWidget*) {
    HistoryOfTheDayWindow* open = FindOpenWindow<HistoryOfTheDayWindow>();
    if (!open) return false;
    seen = open->parentWidget() == nullptr &&
           open->windowTitle() == QStringLiteral("历史上的今天%1月%2日").arg(today.month()).arg(today.day());
    open->close();
    return true;
  });
  item->trigger();  // returns when the window has gone
  EXPECT_TRUE(seen);
  // Once trigger() has returned, no history window is left open.
  EXPECT_EQ(FindOpenWindow<HistoryOfTheDayWindow>(), nullptr);
}

}  // namespace
}  // namespace lunavex
