// The archive window offscreen on a fixture database: the form, the load,
// the row handlers with their questions, reloads and overlapping loads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "app/archive/archive_window.h"
#include "app/cards/card_window.h"
#include "app/main_window_fixture.h"
#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "archive/archive_store.h"
#include "archive/archive_texts.h"
#include "common/archive_fixture.h"
#include "common/modal_answers.h"
#include "common/scratch.h"
#include "common/wait_for.h"
#include "core/globals.h"
#include "platform/gbk.h"
#include "platform/threads.h"

namespace lunavex {
namespace {

using testing_support::Answer;
using testing_support::Answering;
using testing_support::RunEventsFor;
using testing_support::SeenBox;
using testing_support::WaitFor;

// A click at a point of the list's viewport, with what the window does
// once the list has handled it.
void ClickAt(QTreeWidget* list, const QPoint& at) {
  // The list takes mouse input on its viewport, so press and release are sent there synchronously,
  // as a real left click would arrive.
  QWidget* viewport = list->viewport();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The press reports the left button held; the release reports it as the one that changed, with
    // no buttons left held.
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  // Delivers only the queued slot calls already posted to the window object, so their effects can
  // be checked right after the click; other posted events stay queued.
  QCoreApplication::sendPostedEvents(list->window(), QEvent::MetaCall);
}

// Clicks the middle of the row's visible rectangle, so the row must lie inside the viewport.
void ClickRow(QTreeWidget* list, int row) { ClickAt(list, list->visualItemRect(list->topLevelItem(row)).center()); }

class ArchiveWindowTest : public testing_support::ArchiveDatabaseTest {
 protected:
  void TearDown() override {
    // Closing must end in the window's deletion, which the QPointer shows by turning null; only
    // then are the worker threads stopped.
    if (window) {
      window->close();
      WaitFor([this] { return window.isNull(); });
    }
    StopAllThreads();
  }

  // Opens the window and waits for its list.
  void Open() {
    // No parent: the window's lifetime is tracked only through the QPointer.
    window = new ArchiveWindow(database);
    window->show();
    list = window->findChild<QTreeWidget*>("超级列表框1");
    ASSERT_NE(list, nullptr);
    // Returns once the first list load has ended, so tests start from a filled list.
    ASSERT_TRUE(WaitFor([this] { return !window->Loading(); }));
  }
  QPushButton* Button(const char* formName) { return window->findChild<QPushButton*>(formName); }
  QPushButton* ShareButton() { return Button("按钮6"); }
  QStringList Titles() {
    QStringList titles;
    // Column 1 holds the title; column 0 is the row number.
    for (int i = 0; i < list->topLevelItemCount(); ++i) titles << list->topLevelItem(i)->text(1);
    return titles;
  }
  bool WaitForTitles(const QStringList& titles) {
    return WaitFor([&] { return !window->Loading() && Titles() == titles; });
  }
  qint64 Add(const QString& title, const QString& poem = "诗一 诗二 ", const QString& mode = "每句第1字") {
    // Writes straight to the database, not through the window, as another program would.
    const ArchiveResult added = AddArchiveRecord(database, title, poem, mode);
    EXPECT_TRUE(added.Ok) << added.ErrorText.toStdString();
    return added.Id;
  }

  QPointer<ArchiveWindow> window;
  QTreeWidget* list = nullptr;
};

const QString kCaption = QStringLiteral("自选诗词存档 (保存您从软件生成结果里选中的藏头诗)");

TEST_F(ArchiveWindowTest, AnEmptyArchiveShowsTheFormAndTheLoadInTheCaption) {
  // Constructed but not yet shown: the loading caption and the maximised state are already set.
  window = new ArchiveWindow(database);
  EXPECT_EQ(window->windowTitle(), "正在载入自选诗词...");
  EXPECT_EQ(window->ArchiveWindowCaption, kCaption);
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  window->show();
  list = window->findChild<QTreeWidget*>("超级列表框1");
  ASSERT_TRUE(WaitFor([this] { return !window->Loading(); }));
  EXPECT_EQ(window->windowTitle(), kCaption);
  EXPECT_EQ(list->topLevelItemCount(), 0);

  const QStringList headers = {"编号", "藏头标题", "藏头诗 (双击制作贺卡)", "藏头方式", "存档时间", "ID"};
  ASSERT_EQ(list->columnCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list->headerItem()->text(i), headers[i]);
  EXPECT_TRUE(list->isColumnHidden(5));
  // Each button by object name, text and enabled state on an empty list: only clear and close
  // start enabled.
  const struct {
    const char* name;
    const char* text;
    bool enabled;
  } buttons[] = {{"按钮4", "制作贺卡(&P)", false},   {"按钮3", "修改选中(&M)", false}, {"按钮2", "删除选中(&D)", false},
                 {"按钮6", "分享到微博(&W)", false}, {"按钮5", "清空(&C)", true},      {"按钮1", "关闭(&E)", true}};
  for (const auto& b : buttons) {
    QPushButton* button = Button(b.name);
    ASSERT_NE(button, nullptr) << b.name;
    EXPECT_EQ(button->text(), QString::fromUtf8(b.text));
    EXPECT_EQ(button->isEnabled(), b.enabled) << b.name;
  }
}

TEST_F(ArchiveWindowTest, RowsShowTheirColumnsInIdOrder) {
  // An empty mode is expected to show as 每句第1字, and CRLF line ends in the poem to show as spaces.
  const qint64 first = Add("我爱小丽", "我见青山\r\n爱花常向\r\n", "");
  const qint64 second = Add("王涛", "王者归来 涛声依旧 ", "从第1字递增[顺序]");
  QList<ArchiveRecord> stored;
  ASSERT_TRUE(ListArchiveRecords(database, &stored).Ok);
  Open();
  ASSERT_EQ(list->topLevelItemCount(), 2);
  // Column 0 counts rows from 1, the saved time is shown to the minute, and the record id sits in
  // the hidden last column.
  const QStringList row0 = {"1",
                            "我爱小丽",
                            "我见青山 爱花常向 ",
                            "每句第1字",
                            stored[0].SavedAt.toString("yyyy-MM-dd HH:mm"),
                            QString::number(first)};
  const QStringList row1 = {"2",
                            "王涛",
                            "王者归来 涛声依旧 ",
                            "从第1字递增[顺序]",
                            stored[1].SavedAt.toString("yyyy-MM-dd HH:mm"),
                            QString::number(second)};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(list->topLevelItem(0)->text(c), row0[c]) << c;
    EXPECT_EQ(list->topLevelItem(1)->text(c), row1[c]) << c;
  }
  EXPECT_FALSE(list->topLevelItem(0)->icon(0).pixmap(16, 16).isNull());
}

TEST_F(ArchiveWindowTest, AClickEnablesTheRowButtonsTheKeyboardAloneDoesNot) {
  Add("甲");
  Add("乙");
  Open();
  list->setFocus();
  list->setCurrentItem(list->topLevelItem(1));
  // Up from row 1 moves the selection to row 0 by keyboard alone, which must leave the row buttons
  // disabled.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(list, &up);
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_FALSE(Button("按钮2")->isEnabled());
  ClickRow(list, 0);
  for (const char* name : {"按钮2", "按钮3", "按钮4", "按钮6"}) EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

// A click below the rows clears the selection, and the row buttons follow.
TEST_F(ArchiveWindowTest, AClickOnTheEmptyPartDisablesTheRowButtons) {
  Add("甲");
  Add("乙");
  Open();
  ClickRow(list, 1);
  ASSERT_EQ(list->selectedItems().size(), 1);
  for (const char* name : {"按钮2", "按钮3", "按钮4", "按钮6"}) ASSERT_TRUE(Button(name)->isEnabled()) << name;
  const QRect last = list->visualItemRect(list->topLevelItem(1));
  // Three row heights under the last row; the two checks below make sure this is inside the
  // viewport yet on no item.
  const QPoint below(last.center().x(), last.bottom() + 3 * last.height());
  ASSERT_LT(below.y(), list->viewport()->height());
  ASSERT_EQ(list->itemAt(below), nullptr);
  ClickAt(list, below);
  EXPECT_TRUE(list->selectedItems().isEmpty());
  for (const char* name : {"按钮2", "按钮3", "按钮4", "按钮6"}) EXPECT_FALSE(Button(name)->isEnabled()) << name;
  for (const char* name : {"按钮1", "按钮5"}) EXPECT_TRUE(Button(name)->isEnabled()) << name;
  // The row handlers find no row.
  const auto seen = Answering({{Answer::No, {}}}, [&] {
    // The button is enabled by hand so the handler runs with nothing selected; an empty seen list
    // means no question box was shown.
    Button("按钮2")->setEnabled(true);
    Button("按钮2")->click();
  });
  EXPECT_TRUE(seen.empty());
}

TEST_F(ArchiveWindowTest, DeleteAsksByTitleAndOnlyYesDeletes) {
  Add("我爱小丽");
  Add("王涛");
  Open();
  // No, Escape and the close box all count as a refusal, each preceded by a fresh row click.
  for (Answer answer : {Answer::No, Answer::Escape, Answer::CloseBox}) {
    ClickRow(list, 0);
    const auto seen = Answering({{answer, {}}}, [&] { Button("按钮2")->click(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "询问");
    EXPECT_EQ(seen[0].text, "是否删除 我爱小丽 对应的藏头诗?");
    EXPECT_EQ(seen[0].icon, QMessageBox::Question);
    EXPECT_EQ(seen[0].format, Qt::PlainText);  // the title is the user's text
    // Lets any queued reload begin, so Loading being false shows that no reload was asked for.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Loading());
    EXPECT_EQ(Titles(), QStringList({"我爱小丽", "王涛"}));
  }
  ClickRow(list, 0);
  Answering({{Answer::Yes, {}}}, [&] { Button("按钮2")->click(); });
  EXPECT_TRUE(WaitForTitles({"王涛"}));
  // The remaining row is renumbered from 1.
  EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
  QList<ArchiveRecord> stored;
  ASSERT_TRUE(ListArchiveRecords(database, &stored).Ok);
  EXPECT_EQ(stored.size(), 1);
}

TEST_F(ArchiveWindowTest, ClearAsksAndOnlyYesClears) {
  Add("甲");
  Add("乙");
  Open();
  for (Answer answer : {Answer::No, Answer::Escape, Answer::CloseBox}) {
    const auto seen = Answering({{answer, {}}}, [&] { Button("按钮5")->click(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "询问");
    EXPECT_EQ(seen[0].text, "是否清空以上所有内容?");
    EXPECT_EQ(seen[0].icon, QMessageBox::Information);
    EXPECT_EQ(Titles(), QStringList({"甲", "乙"}));
  }
  Answering({{Answer::Yes, {}}}, [&] { Button("按钮5")->click(); });
  EXPECT_TRUE(WaitForTitles({}));
  // A record added outside the window after the clear still appears, so the window keeps following
  // the database.
  Add("丙");
  EXPECT_TRUE(WaitForTitles({"丙"}));
}

TEST_F(ArchiveWindowTest, ChangeStoresTheSpaceFormAndIgnoresSameEmptyOrCancel) {
  const qint64 id = Add("我爱小丽", "我见青山\r\n爱花常向\r\n");
  Open();
  const QTreeWidgetItem* before = list->topLevelItem(0);
  // Cancel, the unchanged text and an empty text each leave the stored poem and the list alone.
  for (const auto& [answer, typed] : std::vector<std::pair<Answer, QString>>{
           {Answer::Cancel, {}}, {Answer::Accept, "我见青山 爱花常向 "}, {Answer::Accept, ""}}) {
    ClickRow(list, 0);
    const auto seen = Answering({{answer, typed}}, [&] { Button("按钮3")->click(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "修改藏头诗");
    // The input box offers the poem in its space form.
    EXPECT_EQ(seen[0].text, "我见青山 爱花常向 ");
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->Loading());
    // The very same item object shows that the list was not rebuilt.
    EXPECT_EQ(list->topLevelItem(0), before);  // not reloaded
  }
  QList<ArchiveRecord> stored;
  ASSERT_TRUE(ListArchiveRecords(database, &stored).Ok);
  // Accepting the unchanged space form stored nothing: the CRLF form is still there.
  EXPECT_EQ(stored[0].Poem, "我见青山\r\n爱花常向\r\n");

  ClickRow(list, 0);
  Answering({{Answer::Accept, "新诗一 新诗二 "}}, [&] { Button("按钮3")->click(); });
  ASSERT_TRUE(WaitFor([&] { return !window->Loading() && list->topLevelItem(0)->text(2) == "新诗一 新诗二 "; }));
  stored.clear();
  ASSERT_TRUE(ListArchiveRecords(database, &stored).Ok);
  EXPECT_EQ(stored[0].Id, id);
  // A real change keeps the record's id and stores the text as typed, spaces and all.
  EXPECT_EQ(stored[0].Poem, "新诗一 新诗二 ");
}

TEST_F(ArchiveWindowTest, AFailedChangeSaysSoAndOffersTheTypedTextAgain) {
  Add("甲");
  Open();
  // Another program deletes the row; this window does not know yet.
  ASSERT_TRUE(testing_support::ExecOutside(path, "DELETE FROM \"table诗词存档\""));
  ClickRow(list, 0);
  // Three boxes in turn: the change box, then the warning, which is accepted, then the change box
  // again, which is cancelled.
  const auto seen = Answering({{Answer::Accept, "改过的诗 "}, {Answer::Accept, {}}, {Answer::Cancel, {}}},
                              [&] { Button("按钮3")->click(); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].title, "提示");
  EXPECT_TRUE(seen[1].text.startsWith("没能修改这首藏头诗。")) << seen[1].text.toStdString();
  EXPECT_EQ(seen[1].icon, QMessageBox::Warning);
  EXPECT_EQ(seen[1].format, Qt::PlainText);
  EXPECT_EQ(seen[2].title, "修改藏头诗");
  // The change box comes back holding what was typed, not the stored poem.
  EXPECT_EQ(seen[2].text, "改过的诗 ");
}

TEST_F(ArchiveWindowTest, ACardTakesTheRowAndNoRowLeavesTheHandOffAlone) {
  // The card window keeps its settings and last poem in places of its own.
  testing_support::FreshSettings();
  Globals().DataFolder = testing_support::NewScratchFolder("data") + "/";
  Add("我爱小丽", "我见青山\r\n爱花常向\r\n", "");
  Open();
  Globals().CardPoemText = "打开的贺卡\r\n";
  Globals().CardModeText = "每句第2字";
  // Enabled by hand with no row chosen: the card fields keep their values and no card window
  // opens.
  Button("按钮4")->setEnabled(true);
  Button("按钮4")->click();  // no row chosen
  EXPECT_EQ(Globals().CardPoemText, "打开的贺卡\r\n");
  EXPECT_EQ(Globals().CardModeText, "每句第2字");

  EXPECT_EQ(FindOpenWindow<CardWindow>(), nullptr);

  ClickRow(list, 0);
  Button("按钮4")->click();
  // With a row chosen, the card gets the stored CRLF form of the poem and 每句第1字 for the empty
  // mode.
  EXPECT_EQ(Globals().CardPoemText, "我见青山\r\n爱花常向\r\n");
  EXPECT_EQ(Globals().CardModeText, "每句第1字");
  CardWindow* card = FindOpenWindow<CardWindow>();
  ASSERT_NE(card, nullptr);
  // Deleted so the next check finds only a card opened by the double click.
  delete card;

  // A double click on the row does the same.
  Globals().CardPoemText.clear();
  // Emitting the signal directly drives the window's double-click handler without mouse events.
  emit list->itemDoubleClicked(list->topLevelItem(0), 2);
  EXPECT_EQ(Globals().CardPoemText, "我见青山\r\n爱花常向\r\n");
  card = FindOpenWindow<CardWindow>();
  ASSERT_NE(card, nullptr);
  delete card;
}

TEST_F(ArchiveWindowTest, ShareShowsTheRowsPoemEscapedOnce) {
  Globals().DataFolder = testing_support::NewScratchFolder("data") + "/";
  // The shared page is written into the data folder and read back as GBK.
  const QString page = Globals().DataFolder + "share.htm";
  Add("甲", "我见<b>青山</b> 爱花&常向 ");
  Open();
  ShareButton()->setEnabled(true);
  ShareButton()->click();  // no row chosen
  EXPECT_FALSE(QFile::exists(page));
  EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);

  ClickRow(list, 0);
  ShareButton()->click();
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = gbk::Decode(file.readAll());
  // Markup in the poem is escaped once, and each space becomes <BR>.
  EXPECT_TRUE(text.contains("我见&lt;b&gt;青山&lt;/b&gt;<BR>爱花&amp;常向<BR>")) << text.toStdString();
  // The absence of &amp;lt; shows the escaped text was not escaped a second time.
  EXPECT_FALSE(text.contains("&amp;lt;"));
  WebPageWindow* shown = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle(), "分享到微博");
  delete shown;
}

TEST_F(ArchiveWindowTest, AnOpenWindowShowsRowsAddedElsewhere) {
  Add("甲");
  Open();
  Add("乙");
  Add("丙");
  // Two additions made after the load show up without any call on the window, and the caption
  // returns to kCaption.
  EXPECT_TRUE(WaitForTitles({"甲", "乙", "丙"}));
  EXPECT_EQ(window->windowTitle(), kCaption);
}

TEST_F(ArchiveWindowTest, OverlappingLoadsNeverDuplicateRows) {
  constexpr int kRows = 3000;
  // Many rows, so that the loads asked for below overlap.
  ASSERT_TRUE(
      testing_support::ExecOutside(path,
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                   "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\") SELECT i, '诗 ' FROM n"));
  window = new ArchiveWindow(database);
  window->show();
  list = window->findChild<QTreeWidget*>("超级列表框1");
  for (int i = 0; i < 5; ++i) {
    // The worker runs ahead while the window thread is busy, so batches of
    // the load under way wait in the queue when the next load is asked for.
    QThread::msleep(15);
    window->LoadArchiveList();
    QCoreApplication::processEvents();
    // One record is added per round, which makes the expected total kRows + 5.
    Add(QStringLiteral("新%1").arg(i));
  }
  ASSERT_TRUE(WaitFor([&] { return !window->Loading() && list->topLevelItemCount() == kRows + 5; }));
  // Settled: nothing more arrives.
  RunEventsFor(100);
  ASSERT_EQ(list->topLevelItemCount(), kRows + 5);
  // Row numbers running 1..N without a break show that no row came twice or went missing.
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    ASSERT_EQ(list->topLevelItem(i)->text(0), QString::number(i + 1));
  }
  // The last row is the last one added, as rows follow id order.
  EXPECT_EQ(list->topLevelItem(kRows + 4)->text(1), "新4");
  EXPECT_EQ(window->windowTitle(), kCaption);
}

TEST_F(ArchiveWindowTest, ClosingDuringALoadEndsCleanly) {
  ASSERT_TRUE(
      testing_support::ExecOutside(path,
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                                   "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\") SELECT i, '诗 ' FROM n"));
  window = new ArchiveWindow(database);
  window->show();
  // Closed straight after showing, while 5000 rows are still being loaded; the window must still
  // be deleted and the threads must stop.
  window->close();
  EXPECT_TRUE(WaitFor([this] { return window.isNull(); }));
  StopAllThreads();
}

TEST_F(ArchiveWindowTest, ThePoemColumnFollowsTheListWidth) {
  Open();
  // Leaves the maximised state so the resize takes effect.
  window->setWindowState(Qt::WindowNoState);
  window->resize(900, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(list->width(), 872);
  // At 900 by 600 the list is 872 wide and the poem column 372, which is 500 less than the list;
  // at 300 wide the column is expected to be 0.
  EXPECT_EQ(list->columnWidth(2), 372);
  window->resize(300, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(list->columnWidth(2), 0);
}

}  // namespace
}  // namespace lunavex
