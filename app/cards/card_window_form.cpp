// The card window's controls in their design places.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "app/cards/card_canvas.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_window.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/cards/link_label.h"
#include "app/widgets/form_font.h"

namespace lunavex {
namespace {

const QString kDesignPoem =
    QStringLiteral("春风秋月携歌酒\n意气平生事侠游\n撩乱芳情最是君\n人间何事不悠悠");

template <class W>
W* Place(W* widget, const char16_t* formName, int x, int y, int w, int h) {
  widget->setObjectName(QString::fromUtf16(formName));
  widget->setGeometry(x, y, w, h);
  return widget;
}

QGroupBox* Group(QWidget* parent, const char16_t* formName, const QString& title, int x, int y,
                 int w, int h) {
  return Place(new QGroupBox(title, parent), formName, x, y, w, h);
}

// The small mark at the start of the resize strip.
QPixmap StripMark() {
  QPixmap mark(9, 9);
  mark.fill(Qt::transparent);
  QPainter painter(&mark);
  painter.setPen(QColor(0x30, 0x60, 0xa0));
  painter.drawRect(0, 0, 8, 8);
  painter.drawLine(2, 4, 6, 4);
  painter.drawLine(4, 2, 4, 6);
  return mark;
}

}  // namespace

void CardWindow::BuildForm() {
  setObjectName(QStringLiteral("CardWindow"));
  setWindowTitle(QStringLiteral("制作藏头诗贺卡"));
  resize(851, 615);
  setFont(FormFont());

  PoemGroup = Group(this, u"分组框1", QStringLiteral("藏头诗 (可自定义输入)"), 11, 8, 174, 143);
  PoemFrame = Place(new QFrame(PoemGroup), u"外形框1", 12, 20, 149, 108);
  CardPoemBox = Place(new QPlainTextEdit(PoemFrame), u"编辑框1", 2, 2, 146, 104);
  CardPoemBox->setPlainText(kDesignPoem);

  ModeGroup = Group(this, u"分组框2", QStringLiteral("藏头方式"), 11, 159, 174, 59);
  CardModeCombo = Place(new QComboBox(ModeGroup), u"组合框1", 14, 21, 147, 20);

  FontGroup = Group(this, u"分组框4", QStringLiteral("字体设置"), 10, 227, 174, 109);
  FontNameCombo = Place(new QComboBox(FontGroup), u"组合框2", 14, 19, 147, 20);
  FontNameCombo->addItem(kCardDefaultChoice);
  FontSizeCombo = Place(new QComboBox(FontGroup), u"组合框4", 14, 48, 147, 20);
  FontSizeCombo->addItem(kCardDefaultChoice);
  BoldCheck = Place(new QCheckBox(QStringLiteral("加粗"), FontGroup), u"选择框1", 14, 80, 48, 16);
  ItalicCheck = Place(new QCheckBox(QStringLiteral("倾斜"), FontGroup), u"选择框2", 62, 80, 47, 16);
  UnderlineCheck =
      Place(new QCheckBox(QStringLiteral("下划线"), FontGroup), u"选择框3", 111, 80, 59, 16);

  ColourGroup = Group(this, u"分组框3", QStringLiteral("字体颜色"), 10, 347, 174, 90);
  Place(new QLabel(QStringLiteral("藏头字"), ColourGroup), u"透明标签29", 13, 24, 43, 16);
  HiddenColourPicker = Place(new ColourPicker(ColourGroup), u"颜色选择器1", 62, 22, 98, 22);
  HiddenColourPicker->SetColour(QColor(255, 255, 0));
  Place(new QLabel(QStringLiteral("其他字"), ColourGroup), u"透明标签30", 13, 54, 43, 16);
  OtherColourPicker = Place(new ColourPicker(ColourGroup), u"颜色选择器2", 62, 51, 98, 22);
  OtherColourPicker->SetColour(QColor(255, 255, 255));

  BackgroundGroup = Group(this, u"分组框5", QStringLiteral("背景图片"), 8, 444, 174, 59);
  BackgroundCombo = Place(new QComboBox(BackgroundGroup), u"组合框3", 14, 23, 147, 20);
  for (int n = 1; n <= 5; ++n) BackgroundCombo->addItem(QStringLiteral("系统默认%1").arg(n));
  BackgroundCombo->addItem(QStringLiteral("自定义选择..."));

  MakeCardButton = Place(new QPushButton(QStringLiteral("生成贺卡(&C)"), this), u"按钮1", 22, 516, 149, 31);
  SaveCardButton = Place(new QPushButton(QStringLiteral("保存贺卡(&S)"), this), u"按钮2", 22, 556, 149, 31);

  Canvas = Place(new CardCanvas(this), u"画板1", 199, 16, 473, 280);

  ResizeStrip = Place(new QFrame(this), u"调整图片大小外形框", 199, 16, 340, 24);
  ResizeStrip->setAutoFillBackground(true);
  ResizeStrip->setFrameShape(QFrame::StyledPanel);
  auto* mark = Place(new QLabel(ResizeStrip), u"图片框2", 4, 7, 9, 9);
  mark->setPixmap(StripMark());
  Place(new QLabel(QStringLiteral("调整图片大小"), ResizeStrip), u"透明标签2", 17, 5, 77, 15);
  NarrowerLink = Place(new LinkLabel(QStringLiteral("←"), ResizeStrip), u"超级链接框1", 94, 5, 16, 14);
  WiderLink = Place(new LinkLabel(QStringLiteral("→"), ResizeStrip), u"超级链接框2", 112, 5, 16, 14);
  ShorterLink = Place(new LinkLabel(QStringLiteral("↑"), ResizeStrip), u"超级链接框3", 130, 5, 16, 14);
  TallerLink = Place(new LinkLabel(QStringLiteral("↓"), ResizeStrip), u"超级链接框4", 148, 5, 16, 14);
  AddTextLink = Place(new LinkLabel(QStringLiteral("添加文字"), ResizeStrip), u"超级链接框5", 168, 5, 56, 14);
  Place(new QLabel(QStringLiteral("(藏头诗位置可拖动)"), ResizeStrip), u"透明标签1", 227, 5, 111, 15);

  static const char16_t* const kLabelNames[] = {u"透明标签_文字1内容", u"透明标签_文字2内容",
                                                u"透明标签_文字3内容"};
  static const int kLabelTops[] = {51, 130, 214};
  for (int i = 0; i < 3; ++i) {
    ExtraTextLabel* label = Place(new ExtraTextLabel(this), kLabelNames[i], 215, kLabelTops[i], 800, 70);
    label->SetText(QStringLiteral("文字%1内容").arg(i + 1));
    if (i < ExtraTextPlaces().size() && !ExtraTextPlaces()[i].isNull()) label->move(ExtraTextPlaces()[i]);
    label->hide();
    ExtraTextLabels[i] = label;
  }

  FirstDrawTimer = new QTimer(this);
  FirstDrawTimer->setObjectName(QStringLiteral("时钟1"));
  FirstDrawTimer->setSingleShot(true);
  SnapshotTimer = new QTimer(this);
  SnapshotTimer->setObjectName(QStringLiteral("截图时钟"));
  SnapshotTimer->setSingleShot(true);
}

}  // namespace lunavex
