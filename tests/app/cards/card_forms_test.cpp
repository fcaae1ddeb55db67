// The card windows' forms: every fixed control in its place with its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QStyleOptionComboBox>

#include "app/cards/add_text_window.h"
#include "app/cards/card_window_opener.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/cards/save_options_window.h"
#include "app/widgets/form_font.h"
#include "card_window_fixture.h"
#include "cards/picture_files.h"
#include "platform/checked_file.h"

namespace lunavex {
namespace {

using testing_support::CanvasOf;
using testing_support::Control;
using testing_support::FreshCardState;

// One expected control: its object name, its geometry relative to its parent widget, and its text
// when text is non-null.
struct FormControl {
  const char16_t* formName;
  QRect place;
  const char16_t* text;  // nullptr: no text to check
};

// Picks the text accessor for the widget's type. For any other type, such as a line edit or a
// combo box, it returns an empty string, which is why such rows pass nullptr for text.
QString TextOf(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* extra = qobject_cast<const ExtraTextLabel*>(control)) return extra->Text();
  return {};
}

// findChild searches recursively and returns the first match, so names must be unique under
// window. The card form is checked before any add-text window, which reuses names such as 编辑框1, is
// opened. An ASSERT failure returns from this helper only and skips the remaining controls.
void ExpectForm(const QWidget* window, const QList<FormControl>& controls) {
  for (const FormControl& c : controls) {
    const QString name = QString::fromUtf16(c.formName);
    SCOPED_TRACE(name.toStdString());
    const auto* control = window->findChild<QWidget*>(name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.place);
    if (c.text) {
      EXPECT_EQ(TextOf(control), QString::fromUtf16(c.text));
    }
    // Every listed control must use the shared form font's pixel size.
    EXPECT_EQ(control->font().pixelSize(), FormFont().pixelSize());
  }
}

class CardFormsTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshCardState();
    card_ = OpenCardWindow(nullptr, QStringLiteral("春风秋月携"), QString());
    // A failed ASSERT in SetUp skips the test body; TearDown still runs, and the QPointer is null.
    ASSERT_NE(card_, nullptr);
  }
  void TearDown() override {
    if (card_) card_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Presses the card window's link "添加文字".
  AddTextWindow* OpenAddTextWindow() {
    QLabel* link = Control<QLabel>(card_, u"超级链接框5");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(link, &press);
    return card_->findChild<AddTextWindow*>();
  }
  QPointer<CardWindow> card_;
};

TEST_F(CardFormsTest, CardWindow) {
  EXPECT_EQ(card_->windowTitle(), QStringLiteral("制作藏头诗贺卡"));
  // Places are relative to each control's parent: 编辑框1 at (2, 2) lies inside 外形框1, and the four
  // arrow links lie inside 调整图片大小外形框.
  const QList<FormControl> cardForm = {
      {u"分组框1", {11, 8, 174, 143}, u"藏头诗 (可自定义输入)"},
      {u"外形框1", {12, 20, 149, 108}, nullptr},
      {u"编辑框1", {2, 2, 146, 104}, nullptr},
      {u"分组框2", {11, 159, 174, 59}, u"藏头方式"},
      {u"组合框1", {14, 21, 147, 20}, nullptr},
      {u"分组框4", {10, 227, 174, 109}, u"字体设置"},
      {u"组合框2", {14, 19, 147, 20}, nullptr},
      {u"组合框4", {14, 48, 147, 20}, nullptr},
      {u"选择框1", {14, 80, 48, 16}, u"加粗"},
      {u"选择框2", {62, 80, 47, 16}, u"倾斜"},
      {u"选择框3", {111, 80, 59, 16}, u"下划线"},
      {u"分组框3", {10, 347, 174, 90}, u"字体颜色"},
      {u"透明标签29", {13, 24, 43, 16}, u"藏头字"},
      {u"颜色选择器1", {62, 22, 98, 22}, nullptr},
      {u"透明标签30", {13, 54, 43, 16}, u"其他字"},
      {u"颜色选择器2", {62, 51, 98, 22}, nullptr},
      {u"分组框5", {8, 444, 174, 59}, u"背景图片"},
      {u"组合框3", {14, 23, 147, 20}, nullptr},
      {u"按钮1", {22, 516, 149, 31}, u"生成贺卡(&C)"},
      {u"按钮2", {22, 556, 149, 31}, u"保存贺卡(&S)"},
      {u"调整图片大小外形框", {199, 16, 340, 24}, nullptr},
      {u"图片框2", {4, 7, 9, 9}, nullptr},
      {u"透明标签2", {17, 5, 77, 15}, u"调整图片大小"},
      {u"超级链接框1", {94, 5, 16, 14}, u"←"},
      {u"超级链接框2", {112, 5, 16, 14}, u"→"},
      {u"超级链接框3", {130, 5, 16, 14}, u"↑"},
      {u"超级链接框4", {148, 5, 16, 14}, u"↓"},
      {u"超级链接框5", {168, 5, 56, 14}, u"添加文字"},
      {u"透明标签1", {227, 5, 111, 15}, u"(藏头诗位置可拖动)"},
      {u"透明标签_文字1内容", {215, 51, 800, 70}, nullptr},
      {u"透明标签_文字2内容", {215, 130, 800, 70}, nullptr},
      {u"透明标签_文字3内容", {215, 214, 800, 70}, nullptr},
  };
  ExpectForm(card_, cardForm);
  // The canvas takes the same top-left corner as 调整图片大小外形框, (199, 16).
  EXPECT_EQ(CanvasOf(card_)->pos(), QPoint(199, 16));
  // The background list has six items, and its last item, index 5, is the custom choice.
  EXPECT_EQ(Control<QComboBox>(card_, u"组合框3")->count(), 6);
  EXPECT_EQ(Control<QComboBox>(card_, u"组合框3")->itemText(5), QStringLiteral("自定义选择..."));
  EXPECT_EQ(Control<ColourPicker>(card_, u"颜色选择器2")->Colour(), QColor(255, 255, 255));
}

TEST_F(CardFormsTest, AddTextWindow) {
  AddTextWindow* window = OpenAddTextWindow();
  ASSERT_NE(window, nullptr);
  // Fixed client size of the add-text window; the picker check below keeps every row inside its
  // width.
  EXPECT_EQ(window->size(), QSize(541, 151));
  const QList<FormControl> addTextForm = {
      {u"透明标签1", {15, 15, 64, 24}, u"文字1内容"}, {u"编辑框1", {80, 18, 200, 23}, nullptr},
      {u"组合框q1", {290, 20, 93, 20}, nullptr},      {u"透明标签2", {16, 43, 64, 24}, u"文字2内容"},
      {u"编辑框2", {81, 46, 200, 23}, nullptr},       {u"组合框q2", {291, 48, 93, 20}, nullptr},
      {u"透明标签3", {16, 72, 64, 24}, u"文字3内容"}, {u"编辑框3", {81, 75, 200, 23}, nullptr},
      {u"组合框q3", {291, 77, 93, 20}, nullptr},
  };
  ExpectForm(window, addTextForm);
  // The size lists stand where designed and are at least as wide; each
  // colour picker follows its list at the designed distance.
  const struct {
    const char16_t* list;
    QRect listPlace;
    const char16_t* picker;
    QRect pickerPlace;
  } rows[] = {
      {u"组合框w1", {389, 20, 72, 20}, u"颜色选择器1", {467, 20, 52, 22}},
      {u"组合框w2", {390, 48, 72, 20}, u"颜色选择器2", {468, 48, 52, 22}},
      {u"组合框w3", {390, 77, 72, 20}, u"颜色选择器3", {468, 77, 52, 22}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(QString::fromUtf16(row.list).toStdString());
    const QRect list = Control<QComboBox>(window, row.list)->geometry();
    const QRect picker = Control<ColourPicker>(window, row.picker)->geometry();
    EXPECT_EQ(list.topLeft(), row.listPlace.topLeft());
    EXPECT_EQ(list.height(), row.listPlace.height());
    EXPECT_GE(list.width(), row.listPlace.width());
    EXPECT_EQ(picker.size(), row.pickerPlace.size());
    EXPECT_EQ(picker.top(), row.pickerPlace.top());
    // QRect::right() is left + width - 1. In row 1 the design gap is 467 - 460 = 7, and the picker
    // must keep that gap from wherever the list ends.
    EXPECT_EQ(picker.left() - list.right(), row.pickerPlace.left() - row.listPlace.right());
    // The picker's right edge must stay at or below 540 in the 541-pixel-wide window.
    EXPECT_LE(picker.right(), window->width() - 1);
  }
}

// Every item of the add-text window's lists shows whole beside the arrow
// (the faces' names are the installed fonts': only their first item counts).
TEST_F(CardFormsTest, AddTextListsShowTheirItemsWhole) {
  AddTextWindow* window = OpenAddTextWindow();
  ASSERT_NE(window, nullptr);
  for (const char16_t* name : {u"组合框q1", u"组合框q2", u"组合框q3", u"组合框w1", u"组合框w2", u"组合框w3"}) {
    SCOPED_TRACE(QString::fromUtf16(name).toStdString());
    const QComboBox* list = Control<QComboBox>(window, name);
    const bool faces = QString::fromUtf16(name).startsWith(u"组合框q");
    ASSERT_GT(list->count(), 0);
    // The option is built from the list's own state so that the style reports the same edit field
    // rectangle it would use when painting.
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    // The style draws the shown item one pixel inside the edit field on each side.
    const int room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width() - 2;
    const QFontMetrics metrics(list->font());
    // For face lists only item 0, "系统默认", is measured; every item of the size lists is measured.
    for (int i = 0; i < (faces ? 1 : list->count()); ++i) {
      EXPECT_LE(metrics.horizontalAdvance(list->itemText(i)), room) << list->itemText(i).toStdString();
    }
  }
}

TEST_F(CardFormsTest, SaveOptionsWindow) {
  const QString snapshot = Globals().DataFolder + QStringLiteral("贺卡图片初始化.bmp");
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The window is built from an existing snapshot file, so a small white 24-bit BMP is written to
  // the data folder first.
  ASSERT_TRUE(WriteFileChecked(snapshot, EncodeBmp24(picture)));
  SaveOptionsWindow window(snapshot);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("保存贺卡图片选项"));
  EXPECT_EQ(window.size(), QSize(357, 280));
  const QList<FormControl> saveOptionsForm = {
      {u"分组框1", {13, 8, 323, 56}, u"保存格式"}, {u"单选框1", {21, 19, 59, 24}, u"JPG"},
      {u"单选框2", {112, 19, 46, 24}, u"BMP"},     {u"分组框3", {13, 70, 323, 56}, u"图片柔化 %0"},
      {u"滑块条1", {17, 20, 291, 22}, nullptr},    {u"分组框2", {13, 131, 323, 56}, u"图片质量 %100"},
      {u"滑块条3", {17, 20, 291, 22}, nullptr},    {u"按钮1", {210, 202, 104, 28}, u"确定"},
  };
  ExpectForm(&window, saveOptionsForm);
  // Each tuple holds a slider's name, minimum, maximum and initial value; the initial values match
  // the group titles "%0" and "%100".
  for (const auto& [name, low, high, value] :
       {std::tuple{u"滑块条1", 0, 100, 0}, std::tuple{u"滑块条3", 1, 100, 100}}) {
    const auto* slider = window.findChild<QSlider*>(QString::fromUtf16(name));
    EXPECT_EQ(slider->minimum(), low);
    EXPECT_EQ(slider->maximum(), high);
    EXPECT_EQ(slider->value(), value);
    EXPECT_EQ(slider->pageStep(), 5);
    EXPECT_EQ(slider->singleStep(), 1);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  }
}

}  // namespace
}  // namespace lunavex
