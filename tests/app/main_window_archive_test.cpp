// The main window's ways into the archive: "加入[诗词存档]" on a result row,
// and the menu entry and toolbar button that open the archive window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "app/archive/archive_window.h"
#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/window_opener.h"
#include "archive/archive_store.h"
#include "core/databases.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/threads.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;
using testing_support::MessageShownBy;

const QString kPoem = QStringLiteral("我行春山中 爱此江南春 小楼一夜听 丽日照山川 ");

// Lists every stored archive row; a failed listing is recorded as a test failure, and whatever
// rows were filled are still returned.
QList<ArchiveRecord> Stored() {
  QList<ArchiveRecord> rows;
  EXPECT_TRUE(ListArchiveRecords(CustomDataDatabase(), &rows).Ok);
  return rows;
}

// Each test starts from fresh settings, a main window that has finished starting up, and an
// archive emptied of any rows from earlier tests.
class MainWindowArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshSettings();
    window = std::make_unique<MainWindow>();
    ASSERT_TRUE(window->StartedUp());
    ASSERT_TRUE(ClearArchive().Ok);
  }
  void TearDown() override {
    // An archive window still open is deleted before the main window, and worker threads are
    // stopped only after both windows are gone.
    if (ArchiveWindow* open = FindOpenWindow<ArchiveWindow>()) delete open;
    window.reset();
    StopAllThreads();
  }
  // Appends one result row holding kPoem; with select, the row just appended is selected, since it
  // is the last one (RowCount() - 1).
  void AddResultRow(bool select) {
    Form(*window).PoemList->AppendRows(
        {SmartRandomRow{QStringLiteral("1"), kPoem, QStringLiteral("十八韵之3"), QStringLiteral("双击制作贺卡")}});
    if (select) Form(*window).PoemList->SelectRow(Form(*window).PoemList->RowCount() - 1);
  }

  std::unique_ptr<MainWindow> window;
};

// The stored record takes its title from the title box, its poem from the selected row, and its
// mode from the mode list's current text.
TEST_F(MainWindowArchiveTest, AddingTheSelectedRowStoresItAndSaysSo) {
  Form(*window).TitleBox->setText("我爱小丽");
  AddResultRow(true);
  const testing_support::SeenBox seen = MessageShownBy([&] { Controls(*window).AddArchiveItem->trigger(); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "提示");
  EXPECT_EQ(seen.text, "已成功加入诗词存档");
  EXPECT_EQ(seen.icon, QMessageBox::Information);
  const QList<ArchiveRecord> rows = Stored();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].Title, "我爱小丽");
  EXPECT_EQ(rows[0].Poem, kPoem);
  EXPECT_EQ(rows[0].Mode, Form(*window).ModeCombo->currentText());
  EXPECT_FALSE(rows[0].Mode.isEmpty());
}

// Both preconditions are checked on their own. A selected row with an empty title, and then a
// title with no selection, each show no box and store nothing.
TEST_F(MainWindowArchiveTest, NothingHappensWithoutTitleOrRow) {
  AddResultRow(true);
  EXPECT_FALSE(MessageShownBy([&] { Controls(*window).AddArchiveItem->trigger(); }).shown);
  Form(*window).TitleBox->setText("我爱小丽");
  Form(*window).PoemList->clearSelection();
  EXPECT_FALSE(MessageShownBy([&] { Controls(*window).AddArchiveItem->trigger(); }).shown);
  EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(MainWindowArchiveTest, AFailedAddIsReportedNotShownAsSuccess) {
  Form(*window).TitleBox->setText("我爱小丽");
  AddResultRow(true);
  // Closing the database makes the add fail. It is reopened before any ASSERT so that a failed
  // assertion cannot leave it closed for Stored() or later tests.
  CustomDataDatabase().Close();
  const testing_support::SeenBox seen = MessageShownBy([&] { Controls(*window).AddArchiveItem->trigger(); });
  OpenDatabase(nullptr, CustomDataDatabase(), Globals().CustomDatabasePath, QString());
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, "提示");
  EXPECT_EQ(seen.icon, QMessageBox::Warning);
  EXPECT_TRUE(seen.text.startsWith("没能加入诗词存档。")) << seen.text.toStdString();
  EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(MainWindowArchiveTest, MenuAndToolbarOpenOneArchiveWindowOwnedByTheMainWindow) {
  QAction* button = nullptr;
  // The toolbar button is found by its text, so it does not depend on its position among the
  // toolbar's actions.
  for (QAction* action : Form(*window).MainToolbar->actions()) {
    if (action->text() == "诗词存档") button = action;
  }
  ASSERT_NE(button, nullptr);
  for (QAction* opener : {button, Controls(*window).ArchiveItem}) {
    EXPECT_EQ(FindOpenWindow<ArchiveWindow>(), nullptr);
    opener->trigger();
    ArchiveWindow* open = FindOpenWindow<ArchiveWindow>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->parentWidget(), window.get());
    EXPECT_TRUE(open->isWindow());
    // A second opening brings the same window to the front.
    Controls(*window).ArchiveItem->trigger();
    button->trigger();
    EXPECT_EQ(FindOpenWindow<ArchiveWindow>(), open);
    EXPECT_EQ(window->findChildren<ArchiveWindow*>().size(), 1);
    // Deleting the window lets the next opener start with none open, as the check at the top of
    // the loop requires.
    delete open;
  }
}

}  // namespace
}  // namespace lunavex
