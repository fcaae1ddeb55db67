// The main window's menu tree, its pop-up menu and the toolbar.
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include "app/cards/card_window_opener.h"
#include "app/main_window.h"
#include "app/reference/dictionary_window.h"
#include "app/reference/history_of_the_day_window.h"
#include "app/reference/surname_origin_window.h"
#include "app/widgets/window_opener.h"
#include "platform/processes.h"

namespace lunavex {
namespace {

// The article entries of "[&M]民俗知识", in menu order.
const char* const kFolkArticles[] = {
    "百家姓", "三字经", "三十六计", "容易读错音的一些字", "常用多音字表", "中国古代的姓氏名字号",
    "中国主要亲属关系简表", "古代文化常识汇编", "中国历史朝代对照简表", "中国古代的计时法",
    "中国各个城市市花", "中国少数民族分布简表", "中外重要节日简表", "二十四节气表",
    "国内长途区号表", "国际长途区号表", "省自治区直辖市简表", "绕口令选集",
};

const char* const kFengShui[] = {
    "改变运势的装修技巧", "通用12种风水方式", "六大贫贱家居风水", "七项阳宅应注意事项",
};

const char* const kFaceAndLife[] = {
    "种种面相大剖析", "如何从嘴形看爱情", "命中注定会相亲的面相", "哪些人结婚后好运会跟着来",
    "吃准女人的男人面相", "眼睛清奇多具潜能", "能够逢凶化吉的面相", "从耳相可以看出她的感情",
    "看眼睛知秘密", "面相与相亲", "面相看出女人好与坏", "看面相找中意的老婆",
    "女人是否红杏出墙的面相特征", "相术中女人三大看点", "漂亮女人没有好运的面相",
    "哪种面相注定有桃花命", "报复心最重的女人长相", "男女好色的特征", "比男人还风流的女人面相",
    "面相揭示男人的性爱秘密", "从面相判断女强人",
};

const char* const kFaceAndWealth[] = {
    "人中之龙的面相特征", "小气财神爷的手面相", "能吸引有钱人的面貌特征", "你有富贵长寿的面相吗",
    "九大富贵桃花面相", "桃花运不断的几种面相", "最难管理的下属面相", "可以轻松赚钱的面相",
    "吃空老公钱财的面相", "九种头形能看出男女性格", "哪些老板面相能折磨员工", "会趁人之危的男面相",
    "面相看你是不是长舌妇", "开运面相会生带财小孩的人", "改变面相增加工作运势",
};

const char* const kPalmistry[] = {
    "手相学简概", "论五指得失", "成功线", "感情线", "金星带", "智慧线", "生命线", "婚姻线",
    "命运线", "手相占卜", "掌丘占卜", "指甲占卜", "指纹占卜", "姆指的占卜", "五指的占卜",
    "笔迹辨人格", "爱情花心看掌纹", "配偶会有外遇的手相", "指纹命定你的婚姻爱情", "一掌了然桃花运",
    "情关过不去的手相", "指甲扮靓靓开运法", "手相挑工作", "四种手相一辈子富裕", "财运手相金手指",
    "手相与性格分析",
};

const char* const kChangesTexts[] = {
    "易学起源", "周易全文", "称骨算命法", "麻衣相法", "孝经", "孝悌歌", "孝顺歌", "亲恩歌",
    "血型测命", "命自我立", "三世因果经", "心命歌", "太上感应篇", "孝道良心歌", "闺训千字文",
    "孔子与小儿论", "朱子治家格言", "百忍歌", "许负相法十六篇", "达摩祖师相法秘诀", "神相铁关刀",
    "鬼谷子神奇相法全书",
};

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QIcon Picture(const char* name) {
  return QIcon(QStringLiteral(":/pictures/") + QString::fromLatin1(name));
}

template <std::size_t N>
void AddEntries(QMenu* menu, const char* const (&texts)[N], QList<QAction*>& into) {
  for (const char* text : texts) into.append(menu->addAction(Text(text)));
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
  AddEntries(folk, kFolkArticles, FolkArticleItems);
  StarSignDatesItem = folk->addAction(QStringLiteral("生日对应星座"));
  OnlineFortuneItem = folk->addAction(QStringLiteral("在线算命"));

  QMenu* fortune = bar->addMenu(QStringLiteral("[&Z]占卜算命"));
  const struct {
    const char* title;
    const char* const* texts;
    std::size_t count;
  } groups[] = {
      {"家居风水", kFengShui, std::size(kFengShui)},
      {"面相与生活", kFaceAndLife, std::size(kFaceAndLife)},
      {"面相与财运", kFaceAndWealth, std::size(kFaceAndWealth)},
      {"手相占卜", kPalmistry, std::size(kPalmistry)},
      {"易学原文", kChangesTexts, std::size(kChangesTexts)},
  };
  for (const auto& group : groups) {
    QMenu* sub = fortune->addMenu(Text(group.title));
    FortuneArticleMenus.append(sub);
    for (std::size_t i = 0; i < group.count; ++i) {
      FortuneArticleItems.append(sub->addAction(Text(group.texts[i])));
    }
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
  } else if (text == QStringLiteral("退出程序")) {
    close();
  } else if (text == QStringLiteral("制作贺卡")) {
    OpenCardWindow(this, QString(), QString());
  } else if (text == QStringLiteral("新华字典")) {
    OpenWindow<DictionaryWindow>(this, false);
  }
}

}  // namespace lunavex
