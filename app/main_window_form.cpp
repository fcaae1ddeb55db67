// The controls of the main window's form, at the form's places and sizes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>


#include "app/main_window.h"
#include "app/main_window_status_bar.h"
#include "app/poem_list_view.h"
#include "app/widgets/group_box_style.h"

namespace lunavex {
namespace {

template <typename T>
T* Place(T* control, const char* formName, int left, int top, int width, int height) {
  control->setObjectName(QString::fromUtf8(formName));
  control->setGeometry(left, top, width, height);
  return control;
}

// A label without a background of its own.
QLabel* TransparentLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QLabel* PictureBox(QWidget* parent) {
  auto* box = new QLabel(parent);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

// A picture box for the mode banners: a white card with a thin border.
QLabel* BannerBox(QWidget* parent) {
  QLabel* box = PictureBox(parent);
  box->setStyleSheet(QStringLiteral("QLabel { background: #ffffff; border: 1px solid #e3d5bb; }"));
  return box;
}

QTimer* StoppedTimer(QObject* parent, const char* formName) {
  auto* timer = new QTimer(parent);
  timer->setObjectName(QString::fromUtf8(formName));
  return timer;
}

// Draws the poem column from the start of its text only: the column shows a
// few hundred characters at most, and eliding a poem of thousands of
// characters on every paint would stall the window. The rows keep the whole
// text.
class PoemColumnDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    constexpr qsizetype kDrawnCharacters = 256;
    if (option->text.size() > kDrawnCharacters) option->text.truncate(kDrawnCharacters);
  }
};

// A count in units of ten thousand with one decimal, the rest dropped: "29.6万".
QString TenThousands(qint64 count) {
  return QString::number(double(count / 1000) / 10, 'f', 1) + QStringLiteral("万");
}

// The product information of the panel "透明标签5", with the line counts of
// the poem database (left out when a count is negative).
QString ProductInformation(qint64 fiveLines, qint64 sevenLines) {
  const QString lines =
      fiveLines >= 0 && sevenLines >= 0
          ? QStringLiteral("约%1句五言诗句和%2句七言诗句").arg(TenThousands(fiveLines), TenThousands(sevenLines))
          : QStringLiteral("五言和七言诗句");
  const QString paragraphs[] = {
      QStringLiteral("<b>智能随机模式</b>：输入藏头标题，选好诗词类型和藏头方式，一键生成数百首完整的藏头诗。"),
      QStringLiteral("<b>自选组合模式</b>（推荐）：软件为标题的每个字列出候选诗句，由您逐句挑选组合，"
                     "写出最称心的一首。"),
      QStringLiteral("<b>藏头方式</b>：五言绝句25种，七言律诗35种；藏头字可固定在每句的同一位置，也可逐句递增"
                     "或递减，还可选用谐音字。"),
      QStringLiteral("<b>诗句库</b>：收录唐诗中") + lines +
          QStringLiteral("；选中“诗词押韵”后，偶数句和末句与首句同属十八韵中的一韵。"),
      QStringLiteral("<b>贺卡</b>：诗可存入诗词存档，也可配上背景图片、字体和颜色做成贺卡，存为JPG或BMP"
                     "图片送给亲友。"),
  };
  QString html;
  for (const QString& p : paragraphs) {
    html += QStringLiteral("<p style='margin-top:0px; margin-bottom:6px'>") + p + QStringLiteral("</p>");
  }
  return html;
}


}  // namespace

void MainWindow::BuildForm() {
  ClientArea = new QWidget(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(ClientArea);
  QWidget* w = ClientArea;

  SmartRandomHint = Place(TransparentLabel(w, QStringLiteral("智能随机产生藏头诗")), "透明标签2",
                          120, 399, 121, 24);
  CustomCombinationHint = Place(TransparentLabel(w, QStringLiteral("对软件生成的诗句进行自选组合")),
                                "透明标签3", 392, 399, 178, 24);
  GenerateButton = Place(new QPushButton(QStringLiteral("生成 = >"), w), "按钮1", 593, 395, 132, 32);
  GenerateButton->setDefault(true);

  // A thin rule under the toolbar; never set.
  ToolbarRule = Place(new QProgressBar(w), "进度条1", -1, 35, 800, 2);
  ToolbarRule->setTextVisible(false);
  ToolbarRule->setRange(0, 100);
  ToolbarRule->setValue(0);
  ToolbarRule->setStyleSheet(
      QStringLiteral("QProgressBar { border: none; border-top: 1px solid palette(mid);"
                     " border-bottom: 1px solid palette(light); background: transparent; }"));

  GenerateProgress = Place(new QProgressBar(w), "生成进度条", 11, 443, 734, 16);
  GenerateProgress->setTextVisible(false);
  GenerateProgress->hide();

  ResultFrame = Place(new QFrame(w), "外形框1", 9, 112, 736, 272);
  ResultFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

  TitleGroup = Place(new QGroupBox(QStringLiteral("藏头标题"), w), "分组框1", 9, 43, 251, 57);
  KindGroup = Place(new QGroupBox(QStringLiteral("诗词类型"), w), "分组框2", 271, 43, 193, 57);
  ModeGroup = Place(new QGroupBox(QStringLiteral("藏头方式"), w), "分组框3", 477, 43, 267, 57);
  for (QGroupBox* group : {TitleGroup, KindGroup, ModeGroup}) SetFramedTitleStyle(group);

  SmartRandomRadio = Place(new QRadioButton(QStringLiteral("智能随机模式"), w), "单选框3", 20, 403,
                           96, 16);
  SmartRandomRadio->setChecked(true);
  CustomCombinationRadio = Place(new QRadioButton(QStringLiteral("自选组合模式(推荐)"), w), "单选框4",
                                 258, 403, 131, 16);

  // "藏头标题".
  TitleBox = Place(new QLineEdit(TitleGroup), "编辑框1", 15, 20, 141, 24);
  TitleExample = Place(TransparentLabel(TitleGroup, QStringLiteral("比如:我爱小丽")), "透明标签1",
                       164, 20, 82, 24);

  // "诗词类型".
  FiveCharRadio = Place(new QRadioButton(QStringLiteral("五言绝句"), KindGroup), "单选框1", 17, 25,
                        74, 16);
  FiveCharRadio->setChecked(true);
  SevenCharRadio = Place(new QRadioButton(QStringLiteral("七言律诗"), KindGroup), "单选框2", 105,
                         25, 80, 16);

  // "藏头方式".
  ModeCombo = Place(new QComboBox(ModeGroup), "组合框1", 14, 23, 142, 20);
  for (int n = 1; n <= 5; ++n) ModeCombo->addItem(QStringLiteral("每句第%1字").arg(n));
  ModeCombo->setMaxVisibleItems(20);
  RhymeCheck = Place(new QCheckBox(QStringLiteral("诗词押韵"), ModeGroup), "选择框2", 179, 16, 74, 16);
  RhymeCheck->setChecked(true);
  HomophoneCheck = Place(new QCheckBox(QStringLiteral("谐音模式"), ModeGroup), "选择框1", 179, 35,
                         74, 16);

  // The two radio groups. Without a button group Qt makes every radio below
  // the client area exclusive with the two on it, the kind radios included.
  for (auto [first, second] : {std::pair{SmartRandomRadio, CustomCombinationRadio},
                               std::pair{FiveCharRadio, SevenCharRadio}}) {
    auto* group = new QButtonGroup(this);
    group->addButton(first);
    group->addButton(second);
  }

  BuildResultArea();

  MainStatusBar = new PartStatusBar({5, 750, 500, 500}, this);
  MainStatusBar->setObjectName(QStringLiteral("状态条1"));
  setStatusBar(MainStatusBar);

  DelayNoticeTimer = StoppedTimer(this, "延迟显示时钟");
  EndTimer = StoppedTimer(this, "结束时钟");
  LoadCustomWindowTimer = StoppedTimer(this, "载入自选窗口时钟");

  // Tab order of a form: the order in which the controls were made.
  setTabOrder(TitleBox, FiveCharRadio);
  setTabOrder(FiveCharRadio, ModeCombo);
  setTabOrder(ModeCombo, RhymeCheck);
  setTabOrder(RhymeCheck, HomophoneCheck);
  setTabOrder(HomophoneCheck, SmartRandomRadio);
  setTabOrder(SmartRandomRadio, GenerateButton);
}

void MainWindow::BuildResultArea() {
  QWidget* frame = ResultFrame;

  PoemList = Place(new PoemListView(frame), "超级列表框1", 13, 15, 708, 245);
  const int widths[] = {50, 430, 100, 100};
  for (int i = 0; i < 4; ++i) PoemList->setColumnWidth(i, widths[i]);
  PoemList->header()->setStretchLastSection(false);
  PoemList->header()->setSectionsMovable(false);
  PoemList->setRootIsDecorated(false);
  PoemList->setItemsExpandable(false);
  PoemList->setUniformRowHeights(true);
  PoemList->setAllColumnsShowFocus(true);
  PoemList->setAlternatingRowColors(true);
  PoemList->setIconSize(QSize(16, 16));
  PoemList->setSelectionMode(QAbstractItemView::SingleSelection);
  PoemList->setContextMenuPolicy(Qt::CustomContextMenu);
  PoemList->setItemDelegateForColumn(1, new PoemColumnDelegate(PoemList));
  PoemRowImages = {QIcon(QStringLiteral(":/pictures/poem_row.png"))};
  PoemList->SetRowImages(PoemRowImages);

  RunBanner = Place(BannerBox(frame), "图形按钮1", 119, 56, 480, 135);
  RunBanner->hide();
  LinkOpener = Place(new QLabel(frame), "超级链接框1", 225, 56, 27, 25);
  LinkOpener->hide();

  BuildInfoPanel();
  // The run banner lies over the panel, which a run may leave visible.
  RunBanner->raise();
}

void MainWindow::ShowPoemLineCounts(qint64 fiveLines, qint64 sevenLines) {
  InfoText->setText(ProductInformation(fiveLines, sevenLines));
}

void MainWindow::BuildInfoPanel() {
  InfoPanel = Place(new QFrame(ResultFrame), "外形框Info", 13, 14, 711, 248);
  InfoPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
  InfoPanel->setStyleSheet(
      QStringLiteral("QFrame#外形框Info { background: #ffffff; border: 1px solid #d9cbb0; }"));

  ModeBanner = Place(BannerBox(InfoPanel), "图形按钮4", 66, 33, 488, 132);
  ModeBanner->hide();

  InfoIcon = Place(PictureBox(InfoPanel), "图形按钮3", 2, 6, 16, 16);
  InfoIcon->setPixmap(QPixmap(QStringLiteral(":/pictures/small_icon.png")));

  InfoHeadline = Place(TransparentLabel(InfoPanel, QStringLiteral("Lunavex藏头诗生成器，让人人会写藏头诗！")),
                       "透明标签6", 25, 3, 440, 24);
  QFont headline = InfoHeadline->font();
  headline.setBold(true);
  InfoHeadline->setFont(headline);
  InfoHeadline->setStyleSheet(QStringLiteral("color: #a8321e;"));

  InfoText = Place(TransparentLabel(InfoPanel, ProductInformation(-1, -1)), "透明标签5", 1, 36, 696, 212);
  InfoText->setTextFormat(Qt::RichText);
  InfoText->setWordWrap(true);
  InfoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Keep the text clear of the decorative picture at the right.
  InfoText->setContentsMargins(24, 0, 104, 0);
  InfoText->setStyleSheet(QStringLiteral("color: #3a3a3a;"));

  InfoPicture = Place(PictureBox(InfoPanel), "图形按钮2", 604, 139, 100, 99);
  InfoPicture->setPixmap(QPixmap(QStringLiteral(":/pictures/decoration.png")));

  SmartRandomBanner = QPixmap(QStringLiteral(":/pictures/smart_random_banner.png"));
  CustomCombinationBanner = QPixmap(QStringLiteral(":/pictures/custom_combination_banner.png"));
  ModeBanner->raise();
  InfoPicture->raise();
}

void MainWindow::SetBannerPicture(QLabel* control, const QPixmap& picture) {
  if (control == nullptr) return;
  control->setPixmap(picture.isNull() ? QPixmap()
                                      : picture.scaled(control->contentsRect().size(), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
}

}  // namespace lunavex
