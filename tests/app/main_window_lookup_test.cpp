// The main window's entries that open the character look-up window.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QTabWidget>
#include <QToolBar>

#include "app/main_window.h"
#include "app/reference/character_lookup_window.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

// Each test starts from fresh settings and a newly built main window, and the window is owned by
// the fixture so that tear-down can destroy it at a chosen point.
class MainWindowLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::FreshSettings();
    window_ = std::make_unique<MainWindow>();
  }
  void TearDown() override {
    // The window is destroyed first and pending events are handled next, so that nothing the
    // window left behind runs after the settings have been reset.
    window_.reset();
    QCoreApplication::processEvents();
    testing_support::FreshSettings();
  }

  // Finds a toolbar button by its shown text and returns the first match, or nullptr when there is
  // none; callers assert on the result before using it.
  QAction* ToolbarButton(const QString& text) {
    for (QAction* a : Form(*window_).MainToolbar->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }

  // The open look-up window's tab, or -1 when none is open.
  int OpenTab() {
    CharacterLookupWindow* open = FindOpenWindow<CharacterLookupWindow>();
    if (!open) return -1;
    // The look-up window must be parented to this main window, not opened as a free top-level
    // window.
    EXPECT_EQ(open->parentWidget(), window_.get());
    // The page is read from the tab widget found by its form name, so the check follows the
    // widget's object name and not its class.
    return open->findChild<QTabWidget*>(QStringLiteral("选择夹1"))->currentIndex();
  }

  void CloseLookup() {
    // A QPointer clears itself when the window object is destroyed, so the wait below passes only
    // when close() destroys the window, not when it merely hides it.
    QPointer<CharacterLookupWindow> open = FindOpenWindow<CharacterLookupWindow>();
    ASSERT_TRUE(open);
    open->close();
    EXPECT_TRUE(testing_support::WaitFor([&] { return open.isNull(); }));
  }

  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowLookupTest, EachEntryOpensItsTab) {
  const std::pair<QAction*, int> entries[] = {
      {Controls(*window_).FiveElementItem, 0},  {Controls(*window_).SimplifiedStrokeItem, 1},
      {Controls(*window_).KangxiStrokeItem, 2}, {Controls(*window_).PinyinItem, 3},
      {Controls(*window_).QuickLookupItem, 0},  {ToolbarButton(QStringLiteral("文字查询")), 0},
  };
  for (const auto& [item, tab] : entries) {
    ASSERT_NE(item, nullptr);
    // Seeding the global with 3 - tab makes the start value differ from the expected one for every
    // tab from 0 to 3 (for example 3 for tab 0, 0 for tab 3), so the check shows that the entry
    // itself wrote the index.
    Globals().LookupTabIndex = 3 - tab;
    item->trigger();
    EXPECT_EQ(Globals().LookupTabIndex, tab) << item->text().toStdString();
    EXPECT_EQ(OpenTab(), tab) << item->text().toStdString();
    // Each entry must open its own window, so the previous one is closed and destroyed first.
    CloseLookup();
  }
}

TEST_F(MainWindowLookupTest, EntryChosenWhileOpenSwitchesTheTab) {
  Controls(*window_).KangxiStrokeItem->trigger();
  CharacterLookupWindow* open = FindOpenWindow<CharacterLookupWindow>();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(OpenTab(), 2);
  Controls(*window_).PinyinItem->trigger();
  // A second entry reuses the open window and only turns its page; a new pointer here would mean a
  // second window was opened.
  EXPECT_EQ(FindOpenWindow<CharacterLookupWindow>(), open);
  EXPECT_EQ(OpenTab(), 3);
  ToolbarButton(QStringLiteral("文字查询"))->trigger();
  EXPECT_EQ(OpenTab(), 0);
}

}  // namespace
}  // namespace lunavex
