// The main window's ways into the card window: double-clicking a result row,
// "制作贺卡" of the row's pop-up menu, and the menu entry and toolbar button.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QToolBar>

#include "app/cards/card_window.h"
#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/threads.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

// Four five-character lines, each ending in a blank. The card editor shows each blank as a line
// break, so "我行春山中 " becomes "我行春山中\n".
const QString kPoem = QStringLiteral("我行春山中 爱此江南春 小楼一夜听 丽日照山川 ");

class MainWindowCardsTest : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::FreshSettings();
    window = std::make_unique<MainWindow>();
    ASSERT_TRUE(window->StartedUp());
  }
  // Any card window still open is deleted before the main window that owns it. Then every thread
  // is stopped so no work carries over into the next test.
  void TearDown() override {
    if (CardWindow* open = FindOpenWindow<CardWindow>()) delete open;
    window.reset();
    StopAllThreads();
  }
  // The index of the new row's poem cell.
  QModelIndex AddResultRow() {
    PoemListView* list = Form(*window).PoemList;
    list->AppendRows(
        {SmartRandomRow{QStringLiteral("1"), kPoem, QStringLiteral("十八韵之3"), QStringLiteral("双击制作贺卡")}});
    // Column 1 holds the poem. RowCount() - 1 is the row just appended, so the index points at
    // that row's poem cell.
    return list->model()->index(list->RowCount() - 1, 1);
  }
  QString ShownPoem() {
    CardWindow* card = FindOpenWindow<CardWindow>();
    // Returns an empty string when no card window is open, so callers can compare without a null
    // check.
    return card ? card->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"))->toPlainText() : QString();
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowCardsTest, ResultRowOpensTheCardWithItsPoemAndTheCurrentMode) {
  const QModelIndex row = AddResultRow();
  Form(*window).ModeCombo->setCurrentIndex(7);
  // Old values are planted in both hand-over globals, so the checks below pass only if the
  // double-click overwrote them.
  Globals().CardPoemText = QStringLiteral("旧的\r\n");
  Globals().CardModeText = QStringLiteral("每句第2字");
  // The signal is emitted directly, with no mouse event. Without a selected row the handler opens
  // no card.
  emit Form(*window).PoemList->doubleClicked(row);  // nothing selected: no card
  EXPECT_EQ(FindOpenWindow<CardWindow>(), nullptr);
  // The hand-over is made all the same.
  EXPECT_TRUE(Globals().CardPoemText.isEmpty());
  EXPECT_EQ(Globals().CardModeText, Form(*window).ModeCombo->currentText());

  Form(*window).PoemList->SelectRow(row.row());
  emit Form(*window).PoemList->doubleClicked(row);
  CardWindow* card = FindOpenWindow<CardWindow>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->parentWidget(), window.get());
  EXPECT_EQ(ShownPoem(), QStringLiteral("我行春山中\n爱此江南春\n小楼一夜听\n丽日照山川\n"));
  EXPECT_EQ(card->findChild<QComboBox*>(QStringLiteral("组合框1"))->currentText(),
            Form(*window).ModeCombo->currentText());

  // The pop-up's entry hands the row again, to the open window.
  PoemListView* list = Form(*window).PoemList;
  list->Clear();
  list->AppendRows({SmartRandomRow{QStringLiteral("1"), QStringLiteral("春风秋月携 意气平生事 "),
                                   QStringLiteral("十八韵之3"), QStringLiteral("双击制作贺卡")}});
  list->SelectRow(0);
  // The card is already open, so the pop-up entry reuses that same window and replaces its text
  // with the new row's two lines.
  Controls(*window).MakeCardItem->trigger();
  EXPECT_EQ(FindOpenWindow<CardWindow>(), card);
  EXPECT_EQ(ShownPoem(), QStringLiteral("春风秋月携\n意气平生事\n"));
}

TEST_F(MainWindowCardsTest, MenuEntryAndToolbarButtonOpenTheCardWithNothingHanded) {
  QAction* button = nullptr;
  for (QAction* action : Form(*window).MainToolbar->actions()) {
    if (action->text() == QStringLiteral("制作贺卡")) button = action;
  }
  ASSERT_NE(button, nullptr);
  // Both openers run in turn from the same planted globals. Each must empty both hand-overs and
  // open a card with text of its own. The card is deleted so the next round finds a fresh one.
  for (QAction* opener : {button, Controls(*window).QuickCardItem}) {
    Globals().CardPoemText = QStringLiteral("旧的\r\n");
    Globals().CardModeText = QStringLiteral("每句第2字");
    opener->trigger();
    CardWindow* card = FindOpenWindow<CardWindow>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Globals().CardPoemText.isEmpty());
    EXPECT_TRUE(Globals().CardModeText.isEmpty());
    EXPECT_EQ(card->parentWidget(), window.get());
    EXPECT_FALSE(ShownPoem().isEmpty());
    EXPECT_NE(ShownPoem(), QStringLiteral("旧的\n"));
    delete card;
  }
}

}  // namespace
}  // namespace lunavex
