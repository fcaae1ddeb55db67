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
#include "app/reference/dictionary_window.h"
#include "app/reference/history_of_the_day_window.h"
#include "app/reference/surname_origin_window.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/article_pages.h"
#include "reference/site_pages.h"
#include "platform/processes.h"

namespace lunavex {
namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QIcon Picture(const char* name) {
  return QIcon(QStringLiteral(":/pictures/") + QString::fromLatin1(name));
}

// One menu item per article of the group, in menu order.
void AddArticleEntries(QMenu* menu, const ArticleGroup& group, QList<QAction*>& into) {
  for (const ArticleEntry& entry : group.Entries) into.append(menu->addAction(entry.Title));
}

}  // namespace

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* quick = bar->addMenu(QStringLiteral("[&B]快速菜单"));
  ArchiveItem = quick->addAction(Picture("tool_archive.png"), QStringLiteral("诗词存档"));
  QuickLookupItem = quick->addAction(Picture("tool_lookup.png"), QStringLiteral("文字查询"));
  DictionaryItem = quick->addAction(Picture("tool_dictionary.png"), QStringLiteral("新华字典"));
  QuickCardItem = quick->addAction(Picture("tool_card.png"), QStringLiteral("制作贺卡"));
  QuickHelpItem = quick->addAction(Picture("tool_help.png"), QStringLiteral("使用帮助"));
  quick->addSeparator();
  ExitItem = quick->addAction(Picture("tool_exit.png"), QStringLiteral("退出"));

  QMenu* sample = bar->addMenu(QStringLiteral("[&S]藏头诗赏析"));
  SampleItem = sample->addAction(QStringLiteral("藏头诗赏析"));

  QMenu* folk = bar->addMenu(QStringLiteral("[&M]民俗知识"));
  SurnameOriginItem = folk->addAction(QStringLiteral("姓氏起源"));
  const QList<ArticleGroup>& articles = ArticleGroups();
  AddArticleEntries(folk, articles.first(), FolkArticleItems);
  StarSignDatesItem = folk->addAction(QStringLiteral("生日对应星座"));
  OnlineFortuneItem = folk->addAction(QStringLiteral("在线算命"));

  QMenu* fortune = bar->addMenu(QStringLiteral("[&Z]占卜算命"));
  for (const ArticleGroup& group : articles.mid(1)) {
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
  HelpItem = HelpMenu->addAction(Picture("tool_help.png"), QStringLiteral("使用帮助"));
  UpdateItem = HelpMenu->addAction(QStringLiteral("软件升级"));
  HomePageItem = HelpMenu->addAction(QStringLiteral("软件主页"));

  // The pop-up menu of PoemList; built with the others, never on the bar.
  MyMenu = new QMenu(QStringLiteral("我的菜单"), this);
  MyMenu->setObjectName(QStringLiteral("我的菜单"));
  CopyPoemItem = MyMenu->addAction(QStringLiteral("复制诗句"));
  MyMenu->addSeparator();
  AddArchiveItem = MyMenu->addAction(Picture("tool_archive.png"), QStringLiteral("加入[诗词存档]"));
  MyMenu->addSeparator();
  MakeCardItem = MyMenu->addAction(Picture("tool_card.png"), QStringLiteral("制作贺卡"));
  MyMenu->addSeparator();
  ShareItem = MyMenu->addAction(QStringLiteral("分享到微博"));

  connect(ArchiveItem, &QAction::triggered, this, &MainWindow::OpenArchiveWindow);
  connect(AddArchiveItem, &QAction::triggered, this, &MainWindow::AddPoemListRowToArchive);
  connect(ExitItem, &QAction::triggered, this, &QWidget::close);
  connect(QuickCardItem, &QAction::triggered, this, [this] { OpenCardWindow(this, QString(), QString()); });
  connect(StarSignDatesItem, &QAction::triggered, this, &MainWindow::OnStarSignDatesItem);
  BindReferenceEntries();
  const std::pair<QAction*, int> lookupEntries[] = {
      {QuickLookupItem, 0}, {FiveElementItem, 0}, {SimplifiedStrokeItem, 1}, {KangxiStrokeItem, 2}, {PinyinItem, 3},
  };
  for (const auto& [item, tab] : lookupEntries) {
    connect(item, &QAction::triggered, this, [this, tab] { OpenCharacterLookupWindow(this, tab); });
  }
  connect(DictionaryItem, &QAction::triggered, this, [this] { OpenWindow<DictionaryWindow>(this, false); });
  connect(SurnameOriginItem, &QAction::triggered, this, [this] { OpenWindow<SurnameOriginWindow>(this, false); });
  connect(HistoryTodayItem, &QAction::triggered, this, [] { OpenHistoryOfTheDay(); });
  connect(CalculatorItem, &QAction::triggered, this, [this] {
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
  QMessageBox::information(this, QStringLiteral("提示"),
                           QStringLiteral("没有找到可以启动的%1程序。\n请安装以下程序之一：%2")
                               .arg(what, programs.join(QStringLiteral("、"))));
}

void MainWindow::BuildToolbar() {
  MainToolbar = new QToolBar(ClientArea);
  MainToolbar->setObjectName(QStringLiteral("工具条1"));
  MainToolbar->setGeometry(8, 8, 642, 28);
  MainToolbar->setMovable(false);
  MainToolbar->setFloatable(false);
  MainToolbar->setIconSize(QSize(20, 20));
  MainToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const struct {
    const char* picture;
    const char* text;
  } buttons[] = {
      {"tool_archive.png", "诗词存档"}, {"tool_lookup.png", "文字查询"}, {"tool_dictionary.png", "新华字典"},
      {"tool_card.png", "制作贺卡"},    {"tool_help.png", "使用帮助"},   {"tool_exit.png", "退出程序"},
  };
  for (const auto& button : buttons) MainToolbar->addAction(Picture(button.picture), Text(button.text));
  connect(MainToolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
    OnToolbarButtonClicked(MainToolbar->actions().indexOf(action));
  });
}

// One handler for every toolbar button: it acts by the clicked button's text.
void MainWindow::OnToolbarButtonClicked(int index) {
  const QList<QAction*> buttons = MainToolbar->actions();
  if (index < 0 || index >= buttons.size()) return;
  const QString text = buttons[index]->text();
  if (text == QStringLiteral("诗词存档")) {
    OpenArchiveWindow();
  } else if (text == QStringLiteral("文字查询")) {
    OpenCharacterLookupWindow(this, 0);
  } else if (text == QStringLiteral("退出程序")) {
    close();
  } else if (text == QStringLiteral("使用帮助")) {
    OpenLink(HelpPageAddress(Globals().SoftwareSiteUrl));
  } else if (text == QStringLiteral("制作贺卡")) {
    OpenCardWindow(this, QString(), QString());
  } else if (text == QStringLiteral("新华字典")) {
    OpenWindow<DictionaryWindow>(this, false);
  }
}

}  // namespace lunavex
