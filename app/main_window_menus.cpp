// The main window's menu tree, its pop-up menu and the toolbar.
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include "app/cards/card_window_opener.h"
#include "app/main_window.h"
#include "app/reference/character_lookup_window.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/pictures_on_demand.h"
#include "app/widgets/web_windows.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "platform/processes.h"
#include "reference/article_pages.h"
#include "reference/site_pages.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

// Builds the icon from the resource path ":/pictures/" plus the Latin-1 file name, so
// "tool_card.png" becomes ":/pictures/tool_card.png"; IconOnDemand receives that path.
QIcon Picture(const char* name) { return IconOnDemand(QStringLiteral(":/pictures/") + QString::fromLatin1(name)); }

// One menu item per article of the group, in menu order.
void AddArticleEntries(QMenu* menu, const reference::ArticleGroup& group, QList<QAction*>& into) {
  // Each new item is appended to `into` in entry order, and the same list keeps growing across
  // several groups, so BindReferenceEntries can pair the n-th item with the n-th entry just by
  // counting.
  for (const reference::ArticleEntry& entry : group.Entries) into.append(menu->addAction(entry.Title));
}

}  // namespace

// The commands of the quick menu and the toolbar, in their order.
const QList<MainWindow::MainCommand>& MainWindow::MainCommands() {
  // A function-local static, built once on first use and kept for the program's life, so the
  // pointers FindMainCommand returns stay valid. Its order is the order of the quick menu items
  // and of the toolbar buttons. Each entry's pointer-to-member names the MainWindow field that
  // receives its quick-menu item.
  static const QList<MainCommand> commands = {
      {QStringLiteral("诗词存档"), QStringLiteral("诗词存档"), "tool_archive.png", &MainWindowControls::ArchiveItem,
       &MainWindow::OpenArchiveWindow},
      {QStringLiteral("文字查询"), QStringLiteral("文字查询"), "tool_lookup.png", &MainWindowControls::QuickLookupItem,
       &MainWindow::OpenLookupWindow},
      {QStringLiteral("新华字典"), QStringLiteral("新华字典"), "tool_dictionary.png",
       &MainWindowControls::DictionaryItem, &MainWindow::OpenDictionaryWindow},
      {QStringLiteral("制作贺卡"), QStringLiteral("制作贺卡"), "tool_card.png", &MainWindowControls::QuickCardItem,
       &MainWindow::OpenEmptyCardWindow},
      {QStringLiteral("使用帮助"), QStringLiteral("使用帮助"), "tool_help.png", &MainWindowControls::QuickHelpItem,
       &MainWindow::OpenHelpPage},
      {QStringLiteral("退出程序"), QStringLiteral("退出"), "tool_exit.png", &MainWindowControls::ExitItem,
       &MainWindow::ExitProgram},
  };
  return commands;
}

// A linear search on the exact Text; the first match wins, so Texts must stay distinct, and an
// unknown text yields nullptr.
const MainWindow::MainCommand* MainWindow::FindMainCommand(const QString& text) {
  for (const MainCommand& command : MainCommands()) {
    if (command.Text == text) return &command;
  }
  return nullptr;
}

QAction* MainWindow::AddCommandItem(QMenu* menu, const MainCommand& command, const QString& text) {
  // Connecting with `this` as context ties the connection to the window, and the command's Run
  // member function is called directly as the slot.
  QAction* item = menu->addAction(Picture(command.Picture), text);
  connect(item, &QAction::triggered, this, command.Run);
  return item;
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* quick = bar->addMenu(QStringLiteral("[&B]快速菜单"));
  for (const MainCommand& command : MainCommands()) {
    // The separator is chosen by the handler, not by position, so it stays directly above the exit
    // item wherever that entry sits in the list.
    if (command.Run == &MainWindow::ExitProgram) quick->addSeparator();
    // Stores the new action in the field the command names, for example the archive command fills
    // ArchiveItem, through the pointer-to-member.
    this->*command.MenuItem = AddCommandItem(quick, command, command.MenuText);
  }

  QMenu* sample = bar->addMenu(QStringLiteral("[&S]藏头诗赏析"));
  SampleItem = sample->addAction(QStringLiteral("藏头诗赏析"));

  QMenu* folk = bar->addMenu(QStringLiteral("[&M]民俗知识"));
  SurnameOriginItem = folk->addAction(QStringLiteral("姓氏起源"));
  const QList<reference::ArticleGroup>& articles = reference::ArticleGroups();
  // The first article group fills the folk menu and every later group gets a submenu. first()
  // needs a non-empty list. BindReferenceEntries routes items by each group's Fortune flag, so the
  // two line up only while the first group is the only one without it.
  AddArticleEntries(folk, articles.first(), FolkArticleItems);
  StarSignDatesItem = folk->addAction(QStringLiteral("生日对应星座"));
  OnlineFortuneItem = folk->addAction(QStringLiteral("在线算命"));

  QMenu* fortune = bar->addMenu(QStringLiteral("[&Z]占卜算命"));
  // All submenus append to the single flat FortuneArticleItems list, in submenu order, which is
  // the order BindReferenceEntries counts through.
  for (const reference::ArticleGroup& group : articles.mid(1)) {
    QMenu* sub = fortune->addMenu(group.MenuText);
    FortuneArticleMenus.append(sub);
    AddArticleEntries(sub, group, FortuneArticleItems);
  }
  fortune->addSeparator();
  HoroscopeMenu = fortune->addMenu(QStringLiteral("运势分析"));
  TodayHoroscopeItem = HoroscopeMenu->addAction(QStringLiteral("今日运势"));
  TomorrowHoroscopeItem = HoroscopeMenu->addAction(QStringLiteral("明日运势"));
  WeekHoroscopeItem = HoroscopeMenu->addAction(QStringLiteral("本周运势"));
  MonthHoroscopeItem = HoroscopeMenu->addAction(QStringLiteral("本月运势"));

  QMenu* lookup = bar->addMenu(QStringLiteral("[C]文字查询"));
  FiveElementItem = lookup->addAction(QStringLiteral("五行属性查询"));
  SimplifiedStrokeItem = lookup->addAction(QStringLiteral("简体笔画查询"));
  KangxiStrokeItem = lookup->addAction(QStringLiteral("康熙笔画查询"));
  PinyinItem = lookup->addAction(QStringLiteral("拼音查询"));

  QMenu* other = bar->addMenu(QStringLiteral("[&P]其他功能"));
  CalculatorItem = other->addAction(QStringLiteral("计算器"));
  NotepadItem = other->addAction(QStringLiteral("记事本"));
  other->addSeparator();
  CalendarItem = other->addAction(QStringLiteral("万年历"));
  LuckyDayItem = other->addAction(QStringLiteral("黄道吉日"));
  HistoryTodayItem = other->addAction(QStringLiteral("历史上的今天"));

  HelpMenu = bar->addMenu(QStringLiteral("[&H]帮助"));
  ContactItem = HelpMenu->addAction(QStringLiteral("联系客服"));
  // The command must exist under this exact text, because the result is dereferenced. This second
  // help item runs the same handler, OpenHelpPage, as the quick menu's help item.
  HelpItem = AddCommandItem(HelpMenu, *FindMainCommand(QStringLiteral("使用帮助")), QStringLiteral("使用帮助"));
  UpdateItem = HelpMenu->addAction(QStringLiteral("软件升级"));
  HomePageItem = HelpMenu->addAction(QStringLiteral("软件主页"));

  // The pop-up menu of PoemList; built with the others, never on the bar.
  PoemListMenu = new QMenu(QStringLiteral("我的菜单"), this);
  PoemListMenu->setObjectName(QStringLiteral("我的菜单"));
  CopyPoemItem = PoemListMenu->addAction(QStringLiteral("复制诗句"));
  PoemListMenu->addSeparator();
  AddArchiveItem = PoemListMenu->addAction(Picture("tool_archive.png"), QStringLiteral("加入[诗词存档]"));
  PoemListMenu->addSeparator();
  MakeCardItem = PoemListMenu->addAction(Picture("tool_card.png"), QStringLiteral("制作贺卡"));
  PoemListMenu->addSeparator();
  ShareItem = PoemListMenu->addAction(QStringLiteral("分享到微博"));

  // Every item must already exist at this point: BindReferenceEntries reads the article lists, the
  // horoscope items and the help-menu items filled above.
  connect(AddArchiveItem, &QAction::triggered, this, &MainWindow::AddPoemListRowToArchive);
  connect(StarSignDatesItem, &QAction::triggered, this, &MainWindow::OnStarSignDatesItem);
  BindReferenceEntries();
  // The numbers are tab indices of the lookup window, in the same order as its tabs_:
  // five-element, simplified strokes, Kangxi strokes, pinyin.
  const std::pair<QAction*, int> lookupEntries[] = {
      {FiveElementItem, 0},
      {SimplifiedStrokeItem, 1},
      {KangxiStrokeItem, 2},
      {PinyinItem, 3},
  };
  for (const auto& [item, tab] : lookupEntries) {
    connect(item, &QAction::triggered, this, [this, tab] { OpenCharacterLookupWindow(this, tab); });
  }
  connect(SurnameOriginItem, &QAction::triggered, this, [this] {
    // When TheWebWindows gives nullptr, the click does nothing.
    if (const WebWindows* web = TheWebWindows(this)) web->OpenSurnameOrigin(this);
  });
  connect(HistoryTodayItem, &QAction::triggered, this, [this] {
    if (const WebWindows* web = TheWebWindows(this)) web->OpenHistoryOfTheDay();
  });
  connect(CalculatorItem, &QAction::triggered, this, [this] {
    // An empty result from StartCalculator means no program was started, and only then is the user
    // told which programs would do.
    if (processes::StartCalculator().isEmpty()) {
      ReportMissingProgram(QStringLiteral("计算器"), processes::CalculatorPrograms());
    }
  });
  connect(NotepadItem, &QAction::triggered, this, [this] {
    if (processes::StartNotepad().isEmpty()) {
      ReportMissingProgram(QStringLiteral("记事本"), processes::NotepadPrograms());
    }
  });
}

void MainWindow::ReportMissingProgram(const QString& what, const QStringList& programs) {
  // The candidate names are joined with "、", so two programs A and B read "A、B".
  ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"),
                   QStringLiteral("没有找到可以启动的%1程序。\n请安装以下程序之一：%2")
                       .arg(what, programs.join(QStringLiteral("、"))));
}

// The toolbar's buttons are the commands' pictures and texts.
void MainWindow::BuildToolbar() {
  // Buttons carry the command's Text and picture only; no per-button connection is made, since the
  // one handler below serves them all.
  for (const MainCommand& command : MainCommands()) ui_->MainToolbar->addAction(Picture(command.Picture), command.Text);
  // The toolbar reports the clicked action, and its position in actions() is passed on; indexOf
  // gives -1 for an action that is not in the list.
  connect(ui_->MainToolbar, &QToolBar::actionTriggered, this,
          [this](QAction* action) { OnToolbarButtonClicked(ui_->MainToolbar->actions().indexOf(action)); });
}

// One handler for every toolbar button: it acts by the clicked button's text.
void MainWindow::OnToolbarButtonClicked(int index) {
  const QList<QAction*> buttons = ui_->MainToolbar->actions();
  // Rejects -1 and any index past the end, so a stale index does nothing.
  if (index < 0 || index >= buttons.size()) return;
  // The command is found by the button's text, so changing a Text in MainCommands keeps toolbar
  // and handler in step, and a button whose text matches no command does nothing.
  if (const MainCommand* command = FindMainCommand(buttons[index]->text())) (this->*command->Run)();
}

void MainWindow::OpenLookupWindow() { OpenCharacterLookupWindow(this, 0); }

void MainWindow::OpenDictionaryWindow() {
  if (const WebWindows* web = TheWebWindows(this)) web->OpenDictionary(this);
}

// Both strings empty opens a blank card.
void MainWindow::OpenEmptyCardWindow() { OpenCardWindow(this, QString(), QString()); }

void MainWindow::OpenHelpPage() { OpenLink(reference::HelpPageAddress(Globals().SoftwareSiteUrl)); }

// close() goes through the window's normal close handling rather than ending the process.
void MainWindow::ExitProgram() { close(); }

}  // namespace lunavex
