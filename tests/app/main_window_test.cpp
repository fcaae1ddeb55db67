// The main window's form, its start states and its created handler.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_status_bar.h"
#include "app/poem_list_view.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/text_box.h"
#include "core/databases.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "core/site_addresses.h"
#include "generation/poem_query.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/threads.h"
#include "poem_fixture.h"
#include "tests/common/closed_port.h"
#include "tests/common/scoped_env.h"
#include "tests/common/scratch.h"
#include "tests/common/small_disk.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

// Separators become "-", so a menu can be compared, dividers included, with a plain string list.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

// Triggers action and returns the title and text of the message box it shows.
std::pair<QString, QString> MessageBoxOf(QAction* action) {
  // The helper runs the trigger and records the message box shown while it runs; only the title
  // and text are passed on.
  const testing_support::SeenBox seen = testing_support::MessageShownBy([action] { action->trigger(); });
  return {seen.title, seen.text};
}

TEST(MainWindowTest, CaptionIsNameAndVersion) {
  MainWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
  EXPECT_TRUE(window.StartedUp());
}

// The form is made in the program font from the start: a font installed
// after the window exists would reach it only from the event loop, and all
// its text would be laid out twice.
TEST(MainWindowTest, TheFormIsMadeInTheProgramFont) {
  // The application font is set to a different family and size before the window exists, so the
  // window, its menu bar and the title box can only reach the expected 9-point CJK font if the
  // form sets it itself.
  QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
  MainWindow window;
  for (const QWidget* w : {static_cast<const QWidget*>(&window), static_cast<const QWidget*>(window.menuBar()),
                           static_cast<const QWidget*>(Form(window).TitleBox)}) {
    EXPECT_EQ(w->font().families().value(0), QStringLiteral("Noto Sans CJK SC")) << w->metaObject()->className();
    EXPECT_EQ(w->font().pointSize(), 9) << w->metaObject()->className();
  }
}

TEST(MainWindowTest, StartStatesOfTheForm) {
  // Stored settings would override the defaults, so they are cleared before the start states are
  // read.
  testing_support::FreshSettings();
  MainWindow window;
  EXPECT_TRUE(Form(window).FiveCharRadio->isChecked());
  EXPECT_FALSE(Form(window).SevenCharRadio->isChecked());
  EXPECT_TRUE(Form(window).SmartRandomRadio->isChecked());
  EXPECT_FALSE(Form(window).CustomCombinationRadio->isChecked());
  EXPECT_TRUE(Form(window).RhymeCheck->isChecked());
  EXPECT_FALSE(Form(window).HomophoneCheck->isChecked());
  EXPECT_TRUE(Form(window).TitleBox->text().isEmpty());
  EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("每句第1字"));
  // The mode list holds 25 choices, and the first of them is selected at start.
  EXPECT_EQ(Form(window).ModeCombo->count(), 25);
  EXPECT_TRUE(Form(window).GenerateButton->isEnabled());
  EXPECT_EQ(Form(window).PoemList->RowCount(), 0);
  EXPECT_FALSE(Form(window).InfoPanel->isHidden());
  EXPECT_TRUE(Form(window).ModeBanner->isHidden());
  EXPECT_TRUE(Form(window).RunBanner->isHidden());
  EXPECT_TRUE(Form(window).LinkOpener->isHidden());
  EXPECT_TRUE(Form(window).GenerateProgress->isHidden());
  // None of the three timers may be running before a run or load has been asked for.
  for (QTimer* timer :
       {Controls(window).DelayNoticeTimer, Controls(window).EndTimer, Controls(window).LoadCustomWindowTimer}) {
    EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
  }
}

TEST(MainWindowTest, ControlsCarryTheirFormNamesAndPlaces) {
  MainWindow window;
  const struct {
    const char* formName;
    QWidget* control;
    QRect place;
  } cases[] = {
      {"编辑框1", Form(window).TitleBox, QRect(15, 20, 141, 24)},
      {"按钮1", Form(window).GenerateButton, QRect(593, 395, 132, 32)},
      {"外形框1", Form(window).ResultFrame, QRect(9, 112, 736, 272)},
      {"超级列表框1", Form(window).PoemList, QRect(13, 15, 708, 245)},
      {"外形框Info", Form(window).InfoPanel, QRect(13, 14, 711, 248)},
      {"组合框1", Form(window).ModeCombo, QRect(14, 23, 142, 20)},
      {"单选框3", Form(window).SmartRandomRadio, QRect(20, 403, 96, 16)},
      {"单选框2", Form(window).SevenCharRadio, QRect(105, 25, 80, 16)},
      {"图形按钮4", Form(window).ModeBanner, QRect(66, 33, 488, 132)},
      {"工具条1", Form(window).MainToolbar, QRect(8, 8, 642, 28)},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.formName);
    // findChild returns the first widget that carries the name, so this checks that each form name
    // leads to exactly this control.
    EXPECT_EQ(window.findChild<QWidget*>(name), c.control) << c.formName;
    // Geometry is relative to the parent widget, so each place holds only inside the parent
    // checked further down.
    EXPECT_EQ(c.control->geometry(), c.place) << c.formName;
  }
  // The inner controls sit in their group boxes and frames.
  EXPECT_EQ(Form(window).TitleBox->parentWidget()->objectName(), QStringLiteral("分组框1"));
  EXPECT_EQ(Form(window).RhymeCheck->parentWidget()->objectName(), QStringLiteral("分组框3"));
  // The list lies inside the result frame; the anchoring test relies on this, because the list
  // follows its frame rather than the client area.
  EXPECT_EQ(Form(window).PoemList->parentWidget(), Form(window).ResultFrame);
  EXPECT_EQ(Form(window).ModeBanner->parentWidget(), Form(window).InfoPanel);
}

TEST(MainWindowTest, PoemListColumns) {
  MainWindow window;
  PoemListView* list = Form(window).PoemList;
  ASSERT_EQ(list->model()->columnCount(), 4);
  ASSERT_EQ(list->header()->count(), 4);
  const QStringList titles = {QStringLiteral("编号"), QStringLiteral("诗句"), QStringLiteral("押韵编号"),
                              QStringLiteral("操作")};
  // Widths are in pixels and follow the order of the titles.
  const int widths[] = {50, 430, 100, 100};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->model()->headerData(i, Qt::Horizontal).toString(), titles[i]);
    EXPECT_EQ(list->columnWidth(i), widths[i]);
  }
  EXPECT_FALSE(list->rootIsDecorated());
  EXPECT_EQ(list->iconSize(), QSize(16, 16));
  // Rows take their decoration icon from this image list, so it must hold at least one image that
  // renders at 16 by 16.
  ASSERT_FALSE(Controls(window).PoemRowImages.isEmpty());
  EXPECT_FALSE(Controls(window).PoemRowImages.first().pixmap(16, 16).isNull());
}

TEST(MainWindowTest, StatusBarPartsAndStatusText) {
  MainWindow window;
  PartStatusBar* bar = Form(window).MainStatusBar;
  ASSERT_EQ(bar->PartCount(), 4);
  // Part 0 is a narrow 5-pixel strip; status text goes to part 1, which is why part 0 stays empty
  // after SetStatusText.
  const int widths[] = {5, 750, 500, 500};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->PartWidth(i), widths[i]) << i;
  window.SetStatusText(QStringLiteral("正在检测网上有无新版本,稍等..."));
  EXPECT_EQ(bar->PartText(1), QStringLiteral("正在检测网上有无新版本,稍等..."));
  EXPECT_TRUE(bar->PartText(0).isEmpty());
}

TEST(MainWindowTest, ResizeMovesTheAnchoredControls) {
  MainWindow window;
  window.show();
  const QRect list = Form(window).PoemList->geometry();
  const QRect button = Form(window).GenerateButton->geometry();
  const QRect radio = Form(window).SmartRandomRadio->geometry();
  const QRect title = Form(window).TitleGroup->geometry();
  // Growing by 100 by 40 makes the list stretch by both amounts, moves the button by both, moves
  // the radio down only, and leaves the unanchored title group where it was.
  window.resize(window.width() + 100, window.height() + 40);
  EXPECT_EQ(Form(window).PoemList->geometry(), list.adjusted(0, 0, 100, 40));
  EXPECT_EQ(Form(window).GenerateButton->geometry(), button.translated(100, 40));
  EXPECT_EQ(Form(window).SmartRandomRadio->geometry(), radio.translated(0, 40));
  EXPECT_EQ(Form(window).TitleGroup->geometry(), title);  // not anchored
  // Shrinking by the same amounts must give back the first places exactly, so anchoring follows
  // the window size and does not drift over repeated resizes.
  window.resize(window.width() - 100, window.height() - 40);
  EXPECT_EQ(Form(window).PoemList->geometry(), list);
  EXPECT_EQ(Form(window).GenerateButton->geometry(), button);
}

// Each of the nine anchored controls follows the window by its own flags;
// the controls that are not anchored stay.
TEST(MainWindowTest, EveryAnchoredControlFollowsTheWindowByItsFlags) {
  MainWindow window;
  window.show();
  const int dx = 120, dy = 60;
  struct Case {
    const char* formName;
    int moveX, moveY, growX, growY;
  };
  // Each case gives the move and the growth that a 120 by 60 resize must cause; rows with all
  // zeros are the controls that are not anchored and must keep their places.
  const Case cases[] = {
      {"进度条1", 0, 0, dx, 0},      {"外形框1", 0, 0, dx, dy}, {"按钮1", dx, dy, 0, 0},  {"生成进度条", 0, dy, dx, 0},
      {"超级列表框1", 0, 0, dx, dy}, {"单选框3", 0, dy, 0, 0},  {"单选框4", 0, dy, 0, 0}, {"透明标签2", 0, dy, 0, 0},
      {"透明标签3", 0, dy, 0, 0},    {"分组框1", 0, 0, 0, 0},   {"分组框3", 0, 0, 0, 0},  {"工具条1", 0, 0, 0, 0},
      {"外形框Info", 0, 0, 0, 0},
  };
  std::vector<QRect> before;
  for (const Case& c : cases) {
    QWidget* control = window.findChild<QWidget*>(QString::fromUtf8(c.formName));
    ASSERT_NE(control, nullptr) << c.formName;
    before.push_back(control->geometry());
  }
  window.resize(window.width() + dx, window.height() + dy);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The expected rectangle is moved first and grown second: for the button (120, 60, 0, 0) it
    // shifts right and down at the same size, and for the list (0, 0, 120, 60) it keeps its corner
    // and grows.
    const QRect expected = before[i].translated(c.moveX, c.moveY).adjusted(0, 0, c.growX, c.growY);
    EXPECT_EQ(window.findChild<QWidget*>(QString::fromUtf8(c.formName))->geometry(), expected) << c.formName;
  }
}

// The nine controls are registered once each, in this order, with their
// flags; the list follows its frame, the others the client area.
TEST(MainWindowTest, AnchorsItsNineControlsInOrder) {
  MainWindow window;
  const Ui::MainWindowForm& form = Form(window);
  const struct {
    QWidget* control;
    QWidget* parent;
    AnchorFlags flags;
  } expected[] = {
      {form.ToolbarRule, form.ClientArea, anchors::kStretchRight},
      {form.ResultFrame, form.ClientArea, anchors::kFill},
      {form.GenerateButton, form.ClientArea, anchors::kMoveWithBottomRight},
      {form.GenerateProgress, form.ClientArea, anchors::kMoveWithBottomStretchRight},
      {form.PoemList, form.ResultFrame, anchors::kFill},
      {form.SmartRandomRadio, form.ClientArea, anchors::kMoveWithBottom},
      {form.CustomCombinationRadio, form.ClientArea, anchors::kMoveWithBottom},
      {form.SmartRandomHint, form.ClientArea, anchors::kMoveWithBottom},
      {form.CustomCombinationHint, form.ClientArea, anchors::kMoveWithBottom},
  };
  QList<AnchorRecord> records;
  // The record list may also hold controls of other windows, so only records whose control lies
  // inside this window are kept, in the order they were registered.
  for (const AnchorRecord& r : LayoutControlRecords()) {
    if (window.isAncestorOf(r.ControlWindow)) records.append(r);
  }
  // An exact count also catches a control that was registered twice.
  ASSERT_EQ(records.size(), qsizetype(std::size(expected)));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const AnchorRecord& r = records[qsizetype(i)];
    const auto& e = expected[i];
    EXPECT_EQ(r.ControlWindow, e.control) << i;
    EXPECT_EQ(r.ParentWindow, e.parent) << i;
    // The four flags are compared as one tuple so that a failure names the index of the control
    // whose flags differ.
    EXPECT_EQ(std::tuple(r.StretchWidth, r.KeepTop, r.FollowRight, r.StretchHeight),
              std::tuple(e.flags.StretchWidth, e.flags.KeepTop, e.flags.FollowRight, e.flags.StretchHeight))
        << i;
  }
}

TEST(MainWindowTest, MenuBarHeadersAndEntries) {
  MainWindow window;
  EXPECT_EQ(Texts(window.menuBar()->actions()),
            QStringList({"[&B]快速菜单", "[&S]藏头诗赏析", "[&M]民俗知识", "[&Z]占卜算命", "[C]文字查询",
                         "[&P]其他功能", "[&H]帮助"}));
  const QList<QAction*> headers = window.menuBar()->actions();
  EXPECT_EQ(Texts(headers[0]->menu()->actions()),
            QStringList({"诗词存档", "文字查询", "新华字典", "制作贺卡", "使用帮助", "-", "退出"}));
  const QStringList folk = Texts(headers[2]->menu()->actions());
  // The folk menu has 21 entries; the first, the second and the last article are checked by text,
  // and so are the two entries that follow the articles.
  ASSERT_EQ(folk.size(), 21);
  EXPECT_EQ(folk.first(), QStringLiteral("姓氏起源"));
  EXPECT_EQ(folk[1], QStringLiteral("百家姓"));
  EXPECT_EQ(folk[18], QStringLiteral("绕口令选集"));
  EXPECT_EQ(folk.mid(19), QStringList({"生日对应星座", "在线算命"}));
  EXPECT_EQ(Controls(window).FolkArticleItems.size(), 18);

  const QStringList fortune = Texts(headers[3]->menu()->actions());
  EXPECT_EQ(fortune, QStringList({"家居风水", "面相与生活", "面相与财运", "手相占卜", "易学原文", "-", "运势分析"}));
  // The five fortune submenus hold 4 + 21 + 15 + 26 + 22 = 88 entries, which matches the 88
  // article items kept by the window.
  const int sizes[] = {4, 21, 15, 26, 22};
  ASSERT_EQ(Controls(window).FortuneArticleMenus.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Controls(window).FortuneArticleMenus[i]->actions().size(), sizes[i]) << i;
  EXPECT_EQ(Controls(window).FortuneArticleItems.size(), 88);
  // Submenu 3 holds an entry with the same text as a top-level entry of the fortune menu.
  EXPECT_TRUE(Texts(Controls(window).FortuneArticleMenus[3]->actions()).contains(QStringLiteral("手相占卜")));
  EXPECT_EQ(Texts(Controls(window).HoroscopeMenu->actions()),
            QStringList({"今日运势", "明日运势", "本周运势", "本月运势"}));

  EXPECT_EQ(Texts(headers[4]->menu()->actions()),
            QStringList({"五行属性查询", "简体笔画查询", "康熙笔画查询", "拼音查询"}));
  EXPECT_EQ(Texts(headers[5]->menu()->actions()),
            QStringList({"计算器", "记事本", "-", "万年历", "黄道吉日", "历史上的今天"}));
  EXPECT_EQ(Texts(Controls(window).HelpMenu->actions()), QStringList({"联系客服", "使用帮助", "软件升级", "软件主页"}));
}

TEST(MainWindowTest, PopupMenuIsBuiltButNotOnTheBar) {
  MainWindow window;
  ASSERT_NE(Controls(window).PoemListMenu, nullptr);
  EXPECT_EQ(Controls(window).PoemListMenu->title(), QStringLiteral("我的菜单"));
  EXPECT_EQ(Texts(Controls(window).PoemListMenu->actions()),
            QStringList({"复制诗句", "-", "加入[诗词存档]", "-", "制作贺卡", "-", "分享到微博"}));
  // The popup menu is built with the window but shown only from the poem list, so its menu action
  // must not be on the menu bar.
  EXPECT_FALSE(window.menuBar()->actions().contains(Controls(window).PoemListMenu->menuAction()));
}

TEST(MainWindowTest, ToolbarButtons) {
  MainWindow window;
  const QList<QAction*> buttons = Form(window).MainToolbar->actions();
  EXPECT_EQ(Texts(buttons), QStringList({"诗词存档", "文字查询", "新华字典", "制作贺卡", "使用帮助", "退出程序"}));
  // Every toolbar button needs a picture.
  for (QAction* b : buttons) EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
}

// A toolbar button and the quick-menu entry of the same command show the
// same picture.
TEST(MainWindowTest, ToolbarButtonsShareTheQuickMenusPictures) {
  MainWindow window;
  const QList<QAction*> buttons = Form(window).MainToolbar->actions();
  // The quick-menu items are listed in toolbar order, so button i is compared with item i.
  QAction* const items[] = {Controls(window).ArchiveItem,    Controls(window).QuickLookupItem,
                            Controls(window).DictionaryItem, Controls(window).QuickCardItem,
                            Controls(window).QuickHelpItem,  Controls(window).ExitItem};
  ASSERT_EQ(buttons.size(), int(std::size(items)));
  for (int i = 0; i < buttons.size(); ++i) {
    // QIcon offers no equality of its own, so both icons are rendered at 20 by 20 and the images
    // are compared.
    EXPECT_EQ(buttons[i]->icon().pixmap(20, 20).toImage(), items[i]->icon().pixmap(20, 20).toImage())
        << buttons[i]->text().toStdString();
  }
  // Neighbouring commands have pictures of their own.
  EXPECT_NE(buttons[0]->icon().pixmap(20, 20).toImage(), buttons[1]->icon().pixmap(20, 20).toImage());
  // The help menu's entry and the quick menu's help entry show the same picture.
  EXPECT_EQ(Controls(window).HelpItem->icon().pixmap(20, 20).toImage(),
            Controls(window).QuickHelpItem->icon().pixmap(20, 20).toImage());
}

// The toolbar keeps its form width; a button that no longer fits would go
// behind the toolbar's extension arrow. Every button, the last one too, shows
// whole at the form font.
TEST(MainWindowTest, EveryToolbarButtonFitsTheToolbar) {
  MainWindow window;
  window.show();
  QToolBar* const toolbar = Form(window).MainToolbar;
  // Toolbar layout is settled only once the window is exposed; checking earlier could see widgets
  // that are not yet placed.
  ASSERT_TRUE(testing_support::WaitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
  for (QAction* button : toolbar->actions()) {
    QWidget* const shown = toolbar->widgetForAction(button);
    ASSERT_NE(shown, nullptr) << button->text().toStdString();
    EXPECT_TRUE(shown->isVisible()) << button->text().toStdString();
    // Each button must lie wholly inside the toolbar and be no narrower than its size hint,
    // otherwise its text would be cut.
    EXPECT_TRUE(toolbar->rect().contains(shown->geometry())) << button->text().toStdString();
    EXPECT_GE(shown->width(), shown->sizeHint().width()) << button->text().toStdString();
  }
  // An extension button that is absent or hidden means that no button overflowed.
  const QWidget* const extension = toolbar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
  EXPECT_TRUE(extension == nullptr || !extension->isVisible());
}

TEST(MainWindowTest, ExitEntriesCloseTheWindow) {
  // Pass 0 uses the quick menu's exit entry and pass 1 the last toolbar button, each on a newly
  // built window.
  for (int which = 0; which < 2; ++which) {
    MainWindow window;
    window.show();
    if (which == 0) {
      Controls(window).ExitItem->trigger();
    } else {
      Form(window).MainToolbar->actions().last()->trigger();
    }
    EXPECT_FALSE(window.isVisible()) << which;
  }
}

TEST(MainWindowTest, ShutDownStopsTheWorkerAndEndsOnce) {
  int endings = 0;
  {
    MainWindow window;
    QObject::connect(&window, &MainWindow::ProgramEnding, [&endings] { ++endings; });
    WorkerHandle worker;
    // The body spins until a stop is asked for, so it finishes only if closing the window requests
    // the stop.
    ASSERT_TRUE(StartThread(
        [](WorkerThread& self) {
          while (!self.StopRequested()) std::this_thread::yield();
        },
        &worker, true));
    // The thread is registered as the program's worker, which the window's shutdown reads.
    SetWorkerThreadHandle(worker);
    window.show();
    window.close();
    // Both checks run right after close(), so close must request the stop and wait for the thread
    // to end before it returns.
    EXPECT_TRUE(worker->StopRequested());
    EXPECT_TRUE(worker->Finished());
    EXPECT_EQ(endings, 1);
  }
  // The window is destroyed at the end of the block; the count stays at one, so destruction after
  // close does not end the program a second time.
  EXPECT_EQ(endings, 1);  // destroying the closed window does not run it again
}

TEST(MainWindowTest, CreatedHandlerSetsFoldersAndPaths) {
  MainWindow window;
  const ProgramGlobals& globals = Globals();
  // The data folder path ends with a slash, so file paths are built by plain appending, as the
  // next two checks show.
  EXPECT_TRUE(globals.DataFolder.endsWith(QStringLiteral("/Lunavex藏头诗生成器/")));
  EXPECT_TRUE(QFileInfo(globals.DataFolder).isDir());
  EXPECT_EQ(globals.PoemDatabasePath, globals.DataFolder + QStringLiteral("藏头诗数据库.db"));
  EXPECT_EQ(globals.CustomDatabasePath, globals.DataFolder + QStringLiteral("自定义数据.db"));
  EXPECT_FALSE(globals.SiteFolder.isEmpty());
  EXPECT_TRUE(globals.SoftwareSiteUrl.endsWith(QLatin1Char('/')));
  EXPECT_TRUE(QFileInfo::exists(globals.PoemDatabasePath));
  EXPECT_TRUE(QFileInfo::exists(globals.CustomDatabasePath));
  // Both database connections must be open once the window is built.
  EXPECT_TRUE(PoemDatabase().Connected());
  EXPECT_TRUE(CustomDataDatabase().Connected());
}

TEST(MainWindowTest, CreatedHandlerTakesTheStoredAddresses) {
  const QString host = testing_support::ClosedLocalUrl();
  // The stored values replace the defaults: an address taken as given, a folder name, an address
  // without a trailing slash and an address with an ftp scheme.
  testing_support::FreshSettings({{"ContentHostUrl", host},
                                  {"SiteFolder", "poems"},
                                  {"SoftwareSiteUrl", "https://soft.test/acro"},
                                  {"FortuneSiteUrl", "ftp://fortune.test/"}});
  MainWindow window;
  const ProgramGlobals& globals = Globals();
  EXPECT_EQ(globals.ContentHostUrl, host);
  EXPECT_EQ(globals.SiteFolder, QStringLiteral("poems"));
  // A missing trailing slash is added to the stored address.
  EXPECT_EQ(globals.SoftwareSiteUrl, QStringLiteral("https://soft.test/acro/"));
  // Only http and https addresses are taken, so the ftp value falls back to the default.
  EXPECT_EQ(globals.FortuneSiteUrl, DefaultSiteAddresses().FortuneSiteUrl);  // not http or https
  // Clears the stored addresses so that they do not reach later tests.
  testing_support::FreshSettings();
}

TEST(MainWindowTest, UnreadablePoemDatabaseIsReportedOnceAndKept) {
  { MainWindow first; }  // places the files and paths
  const QString path = Globals().PoemDatabasePath;
  // The connection is closed before the file is overwritten.
  PoemDatabase().Close();
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of 'x' are not a database file, so opening it must fail.
    file.write(QByteArray(4096, 'x'));
  }
  QStringList shown;
  {
    MainWindow window;
    // The result of the wait is not asserted; the number of boxes found is checked below, after
    // the window is gone.
    testing_support::WaitFor([&] { return !window.findChildren<QMessageBox*>().isEmpty(); });
    for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
      shown << box->text();
      // The box is shown without an icon.
      EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    }
  }
  // Exactly one message, so the failure is reported once and not once for each use of the
  // database.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("诗词数据库"))) << shown[0].toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The start must not replace or repair the damaged file.
  EXPECT_EQ(file.readAll(), QByteArray(4096, 'x'));  // the user's file is left as it was
  file.close();
  // The connection is closed before the file is removed, so the following tests start without the
  // damaged file.
  PoemDatabase().Close();
  QFile::remove(path);
}

// The panel gives the line counts of the poem database it opened.
TEST(MainWindowTest, InformationPanelCountsTheCarriedLines) {
  testing_support::FreshSettings();
  MainWindow window;
  const qint64 five = CountPoemLines(PoemDatabase(), PoemKind::FiveCharacter);
  const qint64 seven = CountPoemLines(PoemDatabase(), PoemKind::SevenCharacter);
  ASSERT_GT(five, 100000);
  ASSERT_GT(seven, 100000);
  // Whole thousands are kept and divided by 10, which truncates to one decimal: 296049 gives 296,
  // then 29.6, and 144951 gives 144, then 14.4, as checked below.
  const auto tenThousands = [](qint64 n) { return QString::number(double(n / 1000) / 10, 'f', 1); };
  EXPECT_TRUE(Form(window).InfoText->text().contains(
      QStringLiteral("约%1万句五言诗句和%2万句七言诗句").arg(tenThousands(five), tenThousands(seven))))
      << Form(window).InfoText->text().toStdString();

  window.ShowPoemLineCounts(296049, 144951);
  EXPECT_TRUE(Form(window).InfoText->text().contains(QStringLiteral("约29.6万句五言诗句和14.4万句七言诗句")));
  // With a negative count no number is shown, and the text falls back to naming both kinds of line
  // without amounts.
  window.ShowPoemLineCounts(-1, 144951);
  EXPECT_FALSE(Form(window).InfoText->text().contains(QStringLiteral("万")));
  EXPECT_TRUE(Form(window).InfoText->text().contains(QStringLiteral("五言和七言诗句")));
}

// A run may show its banner while the panel is visible: the banner is on top.
TEST(MainWindowTest, RunBannerLiesOverTheInformationPanel) {
  testing_support::FreshSettings();
  MainWindow window;
  window.show();
  Form(window).RunBanner->show();
  ASSERT_FALSE(Form(window).InfoPanel->isHidden());
  const QPoint centre = Form(window).RunBanner->geometry().center();
  // The topmost child of the frame at the banner's centre must be the banner or lie inside it, so
  // the banner is stacked above the visible information panel.
  QWidget* top = Form(window).ResultFrame->childAt(centre);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top == Form(window).RunBanner || Form(window).RunBanner->isAncestorOf(top))
      << top->objectName().toStdString();
}

// The mode banner, when shown, lies over the product information.
TEST(MainWindowTest, ModeBannerLiesOverTheProductInformation) {
  testing_support::FreshSettings();
  MainWindow window;
  window.show();
  Form(window).ModeBanner->show();
  const QPoint centre = Form(window).ModeBanner->geometry().center();
  // The banner is a child of the information panel, so its centre is already in panel coordinates,
  // and the panel's topmost child there must be the banner.
  EXPECT_EQ(Form(window).InfoPanel->childAt(centre), Form(window).ModeBanner);
}

// Tab goes through the form's controls in the form's order.
TEST(MainWindowTest, TabOrderOfTheForm) {
  MainWindow window;
  const Ui::MainWindowForm& c = Form(window);
  const QList<QWidget*> expected = {c.TitleBox,       c.FiveCharRadio,         c.ModeCombo,      c.RhymeCheck,
                                    c.HomophoneCheck, c.SmartRandomRadio,      c.GenerateButton, c.SevenCharRadio,
                                    c.PoemList,       c.CustomCombinationRadio};
  QList<QWidget*> order = {c.TitleBox};
  // Walks the whole focus chain once, from the title box back to it, and keeps only the widgets
  // that accept Tab focus, which gives the order Tab follows.
  for (QWidget* w = c.TitleBox->nextInFocusChain(); w != c.TitleBox; w = w->nextInFocusChain()) {
    if (w->focusPolicy() & Qt::TabFocus) order.append(w);
  }
  EXPECT_EQ(order, expected);
}

// When the data must leave the preferred root, the start says where it went,
// once: the next start finds it there.
TEST(MainWindowTest, MovingToTheFallbackFolderIsToldOnce) {
  const QString root = testing_support::NewScratchFolder(QStringLiteral("fallback"));
  ASSERT_TRUE(QDir().mkpath(root + "/data") && QDir().mkpath(root + "/home"));
  // An empty file takes the place where the preferred root folder would be created, so that root
  // cannot be used.
  QFile blocker(root + "/data/Korvel");  // a file where the preferred root should be
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Both environment variables point into the scratch folder, so the preferred root and the
  // fallback root are found there.
  testing_support::ScopedEnv data("XDG_DATA_HOME", (root + "/data").toUtf8());
  testing_support::ScopedEnv home("HOME", (root + "/home").toUtf8());
  std::unique_ptr<MainWindow> window;
  const testing_support::SeenBox seen =
      testing_support::MessageShownBy([&window] { window = std::make_unique<MainWindow>(); });
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, QStringLiteral("提示"));
  // The message names the folder the data moved to, and that folder lies under the fallback home.
  EXPECT_TRUE(seen.text.contains(Globals().DataFolder)) << seen.text.toStdString();
  EXPECT_TRUE(Globals().DataFolder.startsWith(root + "/home/")) << Globals().DataFolder.toStdString();
  EXPECT_TRUE(window->StartedUp());
  // The window is destroyed and both connections closed, so the second start opens everything
  // again from the same place.
  window.reset();
  PoemDatabase().Close();
  CustomDataDatabase().Close();

  const testing_support::SeenBox again =
      testing_support::MessageShownBy([&window] { window = std::make_unique<MainWindow>(); });
  // The second start finds the data in the fallback and shows no message.
  EXPECT_FALSE(again.shown) << again.text.toStdString();
  EXPECT_TRUE(window->StartedUp());
}

// The data folder under the preferred root holds the user's files but cannot
// be written (it lies on a read-only disk): the start moves the data to the
// fallback and names the folder it left; with no fallback either it says
// that the folder cannot be written, and stops. Paths are shown as they are,
// markup included.
TEST(MainWindowTest, AnUnwritableDataFolderIsNamed) {
  testing_support::SmallDisk disk;
  // The test needs a small disk that can be mounted; without one it is skipped.
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
  // Empty database files on the disk make the preferred data folder look as if it holds the user's
  // files.
  for (const char* name : {"/藏头诗数据库.db", "/自定义数据.db"}) {
    QFile file(disk.Path() + QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(disk.MakeReadOnly());
  // The folder name holds markup, so the message must show the path as plain text and not render
  // it.
  const QString root = testing_support::NewScratchFolder(QStringLiteral("<b>ro"));
  ASSERT_TRUE(QDir().mkpath(root + "/data/Korvel") && QDir().mkpath(root + "/home"));
  const QString unwritable = root + QStringLiteral("/data/Korvel/Lunavex藏头诗生成器");
  // A link makes the preferred data folder lead onto the read-only disk.
  ASSERT_TRUE(QFile::link(disk.Path(), unwritable));
  testing_support::ScopedEnv data("XDG_DATA_HOME", (root + "/data").toUtf8());
  testing_support::ScopedEnv home("HOME", (root + "/home").toUtf8());
  const struct {
    const char* name;
    bool fallbackBlocked;
    const char* says;
  } cases[] = {{"to the fallback", false, "数据保存目录 %1/ 无法写入。"},
               {"no place", true, "数据文件夹无法写入：\n%1/\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fallbackBlocked) {
      // The first case created the fallback folder, so it is removed and replaced by a file to
      // block the fallback root.
      ASSERT_TRUE(QDir(root + QStringLiteral("/home/韵诗")).removeRecursively());
      QFile blocker(root + QStringLiteral("/home/韵诗"));  // a file where the fallback root should be
      ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    testing_support::FreshSettings();
    std::unique_ptr<MainWindow> window;
    const testing_support::SeenBox seen =
        testing_support::MessageShownBy([&window] { window = std::make_unique<MainWindow>(); });
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    // Plain text format keeps the markup in the path from being rendered.
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_TRUE(seen.text.contains(QString::fromUtf8(c.says).arg(unwritable))) << seen.text.toStdString();
    EXPECT_EQ(window->StartedUp(), !c.fallbackBlocked);
    window.reset();
    PoemDatabase().Close();
    CustomDataDatabase().Close();
  }
}

TEST(MainWindowTest, StarSignDatesMessage) {
  MainWindow window;
  const auto [title, text] = MessageBoxOf(Controls(window).StarSignDatesItem);
  EXPECT_EQ(title, QStringLiteral("生日对应星座"));
  const QStringList lines = text.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 12);
  EXPECT_EQ(lines.first(), QStringLiteral("白羊座 03月21日-04月19日"));
  EXPECT_EQ(lines[9], QStringLiteral("摩羯座 12月22日-01月19日"));
  EXPECT_EQ(lines.last(), QStringLiteral("双鱼座 02月19日-03月20日"));
}

TEST(MainWindowTest, LauncherWithoutAnyProgramSaysSo) {
  MainWindow window;
  const QByteArray path = qgetenv("PATH");
  // PATH points at an empty folder, so no launcher program can be found.
  setenv("PATH", qPrintable(testing_support::NewScratchFolder("nopath")), 1);
  const auto [title, text] = MessageBoxOf(Controls(window).CalculatorItem);
  const auto [title2, text2] = MessageBoxOf(Controls(window).NotepadItem);
  // PATH is restored before any expectation runs, so a failing check cannot leave the rest of the
  // tests without it.
  setenv("PATH", path.constData(), 1);
  EXPECT_EQ(title, QStringLiteral("提示"));
  // Each message names the tool in the window's own words and the program it looked for.
  EXPECT_TRUE(text.contains(QStringLiteral("计算器")) && text.contains(QStringLiteral("gnome-calculator")))
      << text.toStdString();
  EXPECT_TRUE(text2.contains(QStringLiteral("记事本")) && text2.contains(QStringLiteral("gedit")))
      << text2.toStdString();
}

// The poem database connection points at a small database for one scope.
class ScopedPoemDatabase {
 public:
  // The shared poem connection is closed and reopened read-only on the given file for the life of
  // this object; the destructor reopens the path held in Globals, so a window must have set that
  // path first.
  explicit ScopedPoemDatabase(const QString& path) {
    PoemDatabase().Close();
    EXPECT_TRUE(PoemDatabase().Connect(path, QString(), ConnectMode::ReadOnly));
  }
  ~ScopedPoemDatabase() {
    PoemDatabase().Close();
    PoemDatabase().Connect(Globals().PoemDatabasePath, QString(), ConnectMode::ReadOnly);
  }
};

// Candidate files that a run writes to the data folder; a finished or stopped run must leave none.
QStringList CandidateFilesLeft() {
  return QDir(Globals().DataFolder).entryList({QStringLiteral("返回诗句集*.txt")}, QDir::Files);
}

// Typed, clicked, waited for: the rows of a whole run reach the list.
TEST(MainWindowRunTest, GenerateFillsTheList) {
  testing_support::FreshSettings();
  MainWindow window;
  window.show();
  // The small database gives each of the title's characters two or three first lines, plus lines
  // starting with other characters.
  const QString db = testing_support::WritePoemDatabase({
      "我行春山中",
      "我心似明月",
      "我见青山多",
      "爱此江南春",
      "爱君如明月",
      "小桥流水人",
      "小楼一夜听",
      "丽日照山川",
      "丽人清水中",
      "春风吹又生",
      "明月照高楼",
  });
  ScopedPoemDatabase scoped(db);
  CandidateLineQuery query;
  query.Character = QStringLiteral("我");
  // The candidate lines for the first character are read directly; with rhyme off, each of them
  // should start exactly one poem.
  QStringList first = QueryCandidateLines(PoemDatabase(), query).Lines;
  ASSERT_FALSE(first.isEmpty());

  Form(window).RhymeCheck->setChecked(false);
  Form(window).TitleBox->setFocus();
  Form(window).TitleBox->clear();
  // insert() stands in for typing; the mixed input must be reduced to the four Chinese characters,
  // as checked after the run.
  Form(window).TitleBox->insert(QStringLiteral("A我爱12小丽!"));
  Form(window).GenerateButton->click();
  EXPECT_FALSE(Form(window).GenerateButton->isEnabled());
  // The button is disabled while a run goes on and enabled again when it ends, so waiting for it
  // marks the end of the run.
  ASSERT_TRUE(testing_support::WaitFor([&window] { return Form(window).GenerateButton->isEnabled(); }));

  EXPECT_EQ(Form(window).TitleBox->text(), QStringLiteral("我爱小丽"));
  EXPECT_TRUE(Form(window).InfoPanel->isHidden());
  EXPECT_TRUE(Form(window).RunBanner->isHidden());
  EXPECT_TRUE(Form(window).GenerateProgress->isHidden());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
  EXPECT_TRUE(CandidateFilesLeft().isEmpty());
  // With rhyme off every first line makes a poem.
  const PoemListView* list = Form(window).PoemList;
  ASSERT_EQ(list->RowCount(), first.size());
  // What the list shows of each row.
  const auto cell = [list](int row, int column, int role = Qt::DisplayRole) {
    return list->model()->index(row, column).data(role);
  };
  QStringList firstLines;
  for (int i = 0; i < list->RowCount(); ++i) {
    EXPECT_EQ(cell(i, 0).toString(), QString::number(i + 1));
    EXPECT_TRUE(cell(i, 2).toString().startsWith(QStringLiteral("十八韵之")));
    EXPECT_EQ(cell(i, 3).toString(), QStringLiteral("双击制作贺卡"));
    EXPECT_FALSE(cell(i, 0, Qt::DecorationRole).value<QIcon>().isNull());
    const QString poem = cell(i, 1).toString();
    // A poem is four lines, each followed by a space; the last space is cut off before splitting.
    ASSERT_TRUE(poem.endsWith(u' ')) << poem.toStdString();
    const QStringList lines = poem.chopped(1).split(u' ');
    ASSERT_EQ(lines.size(), 4) << poem.toStdString();
    // Line k must start with character k of the title.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[k].front(), QStringLiteral("我爱小丽")[k]) << poem.toStdString();
    firstLines << lines[0];
  }
  firstLines.sort();
  first.sort();
  // Sorted, the first lines match the candidates one for one, so each candidate started exactly
  // one poem.
  EXPECT_EQ(firstLines, first);
}

// Closing the window while a run goes on stops the worker between two steps,
// leaves no candidate file and saves the settings.
TEST(MainWindowRunTest, ClosingDuringARun) {
  testing_support::FreshSettings();
  int endings = 0;
  // A long title gives the run many characters to analyse, so the close below lands in the middle
  // of it.
  const QString title =
      QStringLiteral("春花秋月何时了往事知多少小楼昨夜又东风故国不堪回首月明中雕栏玉砌应犹在只是朱颜改");
  WorkerHandle worker;
  {
    MainWindow window;
    QObject::connect(&window, &MainWindow::ProgramEnding, [&endings] { ++endings; });
    window.show();
    Form(window).SevenCharRadio->click();
    SetTextBoxText(Form(window).TitleBox, title);
    // Closed on the window thread as soon as the second character is analysed.
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, [&window](const QString& caption) {
      if (caption.contains(QStringLiteral("正在进行智能分析 2/"))) window.close();
    });
    Form(window).GenerateButton->click();
    // The worker is read right after the click, while the run is going.
    worker = GetWorkerThreadHandle();
    ASSERT_NE(worker, nullptr);
    // Closing the window emits ProgramEnding, so a count above zero shows that the shutdown has
    // run.
    ASSERT_TRUE(testing_support::WaitFor([&endings] { return endings > 0; }));
    EXPECT_TRUE(worker->StopRequested());
    EXPECT_TRUE(worker->Finished());
    EXPECT_TRUE(CandidateFilesLeft().isEmpty()) << CandidateFilesLeft().join(u' ').toStdString();
    EXPECT_EQ(Form(window).PoemList->RowCount(), 0);
    // The settings are saved at close: the title as typed and the poem kind for seven-character
    // lines.
    EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QString()), title);
    EXPECT_EQ(ReadSetting(QStringLiteral("诗词类型"), QString()), QStringLiteral("假"));
  }
  // Calls the worker posted before it stopped went with the window.
  QCoreApplication::processEvents();
  EXPECT_EQ(endings, 1);
}

// SetTextBoxText must raise textEdited on each call, even when the text does not change;
// QLineEdit::setText on its own never emits that signal.
TEST(TextBoxTest, CodeWriteRaisesTextChangedOnceEvenWhenUnchanged) {
  QLineEdit box;
  QStringList raised;
  QObject::connect(&box, &QLineEdit::textEdited, [&raised](const QString& t) { raised << t; });
  SetTextBoxText(&box, QStringLiteral("我爱小丽"));
  SetTextBoxText(&box, QStringLiteral("我爱小丽"));
  EXPECT_EQ(raised, QStringList({"我爱小丽", "我爱小丽"}));
  EXPECT_EQ(box.text(), QStringLiteral("我爱小丽"));
}

}  // namespace
}  // namespace lunavex
