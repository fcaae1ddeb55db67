/*
 * Tests the add-text window that the card window opens from its link label "超级链接框5", and how that
 * window's three rows drive the card window's three extra labels. Each test starts from fresh card
 * state and opens a card window. It presses the link with a synthetic mouse press and then finds
 * the add-text window as a child of the card window. Each row has a line edit, a face list, a size
 * list and a colour picker, which set the text, font and colour of its label. Closing the add-text
 * window or the card window stores the rows as twelve settings keys, and the next add-text window
 * reads them back. TearDown flushes deferred deletes so that windows closed during a test are
 * really destroyed before the next one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include "app/cards/add_text_window.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_problems.h"
#include "app/cards/card_window_opener.h"
#include "app/cards/colour_picker.h"
#include "app/cards/extra_text_label.h"
#include "app/widgets/text_box.h"
#include "app/widgets/window_opener.h"
#include "card_window_fixture.h"
#include "common/folder_watch.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"

namespace lunavex {
namespace {

using testing_support::CanvasOf;
using testing_support::Control;
using testing_support::FreshCardState;
using testing_support::MessageShownBy;
using testing_support::Pick;

// Only a press is sent, with no release: the link reacts to the press alone. The point (2, 2) lies
// inside the link's 56x14 rectangle.
void PressLink(CardWindow* window) {
  QLabel* link = Control<QLabel>(window, u"超级链接框5");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(link, &press);
}

// Returns nullptr when no add-text window is open; the tests rely on the add-text window being a
// child of the card window.
AddTextWindow* AddTextOf(CardWindow* window) { return window->findChild<AddTextWindow*>(); }

class AddTextWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    FreshCardState(QStringLiteral("春风秋月携"), QString());
    card_ = OpenCardWindow(nullptr, QStringLiteral("春风秋月携"), QString());
  }
  void TearDown() override {
    // card_ is a QPointer, so a card window that a test already closed and deleted is null here
    // and skipped.
    if (card_) card_->close();
    // Closed windows are deleted through deleteLater; flushing DeferredDelete destroys them now
    // instead of leaving them for a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  AddTextWindow* OpenAddText() {
    PressLink(card_);
    return AddTextOf(card_);
  }
  QPointer<CardWindow> card_;
};

TEST_F(AddTextWindowTest, FirstOpeningHasEmptyRowsAndHiddenLabelsAtTheBottomRight) {
  AddTextWindow* window = OpenAddText();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("在贺卡上添加文字"));
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(window->findChild<QLineEdit*>(QStringLiteral("编辑框%1").arg(n))->text().isEmpty());
    QComboBox* faces = window->findChild<QComboBox*>(QStringLiteral("组合框q%1").arg(n));
    QComboBox* sizes = window->findChild<QComboBox*>(QStringLiteral("组合框w%1").arg(n));
    EXPECT_EQ(faces->currentText(), QStringLiteral("系统默认"));
    EXPECT_EQ(faces->count(), CardFontNames().size() + 1);
    EXPECT_EQ(sizes->currentText(), QStringLiteral("系统默认"));
    // 66 entries: the default entry plus the 65 sizes from 8 to 72 inclusive.
    EXPECT_EQ(sizes->count(), 66);  // "系统默认" and 8 .. 72
    EXPECT_TRUE(card_->ExtraLabel(n)->isHidden());
  }
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // The window sits in the bottom-right corner, 30 pixels above the screen's bottom edge: on a
  // 1920x1080 screen a 541x151 window is at (1379, 899).
  EXPECT_EQ(window->pos(), QPoint(screen.width() - window->width(), screen.height() - window->height() - 30));
}

QLineEdit* Box(QWidget* w, int n) { return w->findChild<QLineEdit*>(QStringLiteral("编辑框%1").arg(n)); }
QComboBox* Faces(QWidget* w, int n) { return w->findChild<QComboBox*>(QStringLiteral("组合框q%1").arg(n)); }
QComboBox* Sizes(QWidget* w, int n) { return w->findChild<QComboBox*>(QStringLiteral("组合框w%1").arg(n)); }

TEST_F(AddTextWindowTest, RowsGoToTheirLabelsOnTopOfTheCanvas) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 1), QStringLiteral("文字1内容"));
  ExtraTextLabel* label = card_->ExtraLabel(1);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->Text(), QStringLiteral("文字1内容"));
  // A row left at the default face and size shows its label in 宋体 at size 10.
  EXPECT_EQ(label->Font().family(), CardFamilyFor(QStringLiteral("宋体")));
  EXPECT_EQ(label->Font().pixelSize(), CardPixelSize(10));
  EXPECT_EQ(label->Colour(), window->findChild<ColourPicker*>(QStringLiteral("颜色选择器1"))->Colour());
  const QObjectList siblings = card_->children();
  // Sibling widgets stack in children() order, so a larger index puts the label above the canvas.
  EXPECT_GT(siblings.indexOf(label), siblings.indexOf(CanvasOf(card_)));

  ASSERT_FALSE(CardFontNames().isEmpty());
  const int face = static_cast<int>(CardFontNames().indexOf(QStringLiteral("Noto Sans CJK SC")));
  ASSERT_GE(face, 0);
  SetTextBoxText(Box(window, 2), QStringLiteral("新年快乐"));
  // Index 0 of a face list is "系统默认", so the font at index face of CardFontNames() is item face +
  // 1.
  Pick(Faces(window, 2), face + 1);
  // Size item i (for i ≥ 1) holds size i + 7, so item 29 is size 36.
  Pick(Sizes(window, 2), 36 - 7);
  window->findChild<ColourPicker*>(QStringLiteral("颜色选择器2"))->Choose(QColor(10, 20, 30));
  EXPECT_EQ(card_->ExtraLabel(2)->Font().family(), QStringLiteral("Noto Sans CJK SC"));
  EXPECT_EQ(card_->ExtraLabel(2)->Font().pixelSize(), CardPixelSize(36));
  EXPECT_EQ(card_->ExtraLabel(2)->Colour(), QColor(10, 20, 30));
}

TEST_F(AddTextWindowTest, DoubleClickEmptiesTheRowAndHidesItsLabel) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 3), QStringLiteral("祝福"));
  ASSERT_FALSE(card_->ExtraLabel(3)->isHidden());
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), Box(window, 3)->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Box(window, 3), &click);
  EXPECT_TRUE(Box(window, 3)->text().isEmpty());
  EXPECT_TRUE(card_->ExtraLabel(3)->isHidden());
  EXPECT_TRUE(card_->ExtraLabel(3)->Text().isEmpty());
}

TEST_F(AddTextWindowTest, LinkFlipsVisibilityAndClosingTheCardStoresTheRows) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 1), QStringLiteral("文字1内容"));
  Pick(Sizes(window, 1), 1);  // "8"
  window->findChild<ColourPicker*>(QStringLiteral("颜色选择器3"))->Choose(QColor(0, 0, 255));
  PressLink(card_);
  EXPECT_TRUE(window->isHidden());
  // Hiding the window through the link stores nothing, so the sentinel "未写" comes back for a key
  // that was never written.
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字1"), QStringLiteral("未写")), QStringLiteral("未写"));
  PressLink(card_);
  // The second press shows the same instance again rather than building a new one.
  EXPECT_EQ(AddTextOf(card_), window);
  EXPECT_FALSE(window->isHidden());
  EXPECT_EQ(Box(window, 1)->text(), QStringLiteral("文字1内容"));
  // The third press hides the window again, so only the card window's closing can store the rows
  // below.
  PressLink(card_);
  QPointer<AddTextWindow> gone = window;

  card_->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字1"), QString()), QStringLiteral("文字1内容"));
  // An empty row is still written, as an empty string, which differs from the "未写" sentinel.
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字2"), QStringLiteral("未写")), QString());
  EXPECT_EQ(ReadSetting(QStringLiteral("添加大小1"), QString()), QStringLiteral("8"));
  EXPECT_EQ(ReadSetting(QStringLiteral("添加字体1"), QString()), QStringLiteral("系统默认"));
  // Pure blue (0, 0, 255) is stored as 255 * 65536 = 16711680, so blue takes the third byte of the
  // stored number.
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字颜色3"), QString()), QString::number(255 * 65536));
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字颜色1"), QString()), QString::number(65535));
  // Closing the card window also destroyed its child add-text window.
  EXPECT_TRUE(gone.isNull());  // it went with the card window

  // A new card window starts with hidden, empty labels; the add-text window brings the rows back.
  card_ = OpenCardWindow(nullptr, QStringLiteral("春风秋月携"), QString());
  EXPECT_TRUE(card_->ExtraLabel(1)->isHidden());
  EXPECT_TRUE(card_->ExtraLabel(1)->Text().isEmpty());
  AddTextWindow* again = OpenAddText();
  // Opening the add-text window reads the stored rows and applies them to the labels at once;
  // there is no need to edit a row.
  EXPECT_EQ(Sizes(again, 1)->currentText(), QStringLiteral("8"));
  EXPECT_FALSE(card_->ExtraLabel(1)->isHidden());
  EXPECT_EQ(card_->ExtraLabel(1)->Font().pixelSize(), CardPixelSize(8));
}

// The link opens the window through the window opener, owned by the card
// window; afterwards it only flips the window's visibility, also when the
// window is minimised (the opener would restore it and bring it to front).
TEST_F(AddTextWindowTest, LinkOpensTheWindowThroughTheOpenerAndThenOnlyFlipsIt) {
  AddTextWindow* window = OpenAddText();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(FindOpenWindow<AddTextWindow>(), window);
  EXPECT_EQ(window->parentWidget(), card_.data());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->windowType(), Qt::Dialog);
  EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(window->isVisible());

  // While minimised, each press only toggles hidden. The window stays minimised, and no second
  // add-text window is ever created.
  window->setWindowState(Qt::WindowMinimized);
  for (const bool hidden : {true, false, true, false}) {
    PressLink(card_);
    EXPECT_EQ(window->isHidden(), hidden);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(card_->findChildren<AddTextWindow*>().size(), 1);
  }

  // Closed by the user, it is gone, and the link opens a new one.
  QPointer<AddTextWindow> closed = window;
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(closed.isNull());
  EXPECT_EQ(FindOpenWindow<AddTextWindow>(), nullptr);
  AddTextWindow* again = OpenAddText();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(FindOpenWindow<AddTextWindow>(), again);
  EXPECT_TRUE(again->isVisible());
  // A newly opened window does not keep the minimised state of the one that was closed.
  EXPECT_FALSE(again->isMinimized());
}

// The window's twelve keys, in the order they are saved.
QStringList TwelveKeys() {
  // The order is stem first, then row: 添加文字1, 添加文字2, 添加文字3, 添加文字颜色1 and so on. The failure message
  // below is checked against this order.
  QStringList keys;
  for (const char* stem : {"添加文字", "添加文字颜色", "添加字体", "添加大小"}) {
    for (int n = 1; n <= 3; ++n) keys << QString::fromUtf8(stem) + QString::number(n);
  }
  return keys;
}

// Closing the window writes the twelve keys in one write.
TEST_F(AddTextWindowTest, ClosingWritesTheTwelveKeysInOneWrite) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 2), QStringLiteral("新年快乐"));
  Pick(Sizes(window, 3), 1);  // "8"
  const QFileInfo settings(Globals().SettingsFilePath);
  // The folder watch is started just before the close, so it counts only what the close does.
  testing_support::FolderWatch watch(settings.path());
  ASSERT_TRUE(watch.Watching());
  window->close();
  // Exactly one MovesTo onto the settings file name ties all twelve keys to a single write of the
  // file.
  EXPECT_EQ(watch.MovesTo(settings.fileName()), 1);
  for (const QString& key : TwelveKeys()) {
    // Each key must now differ from the "未写" sentinel, so all twelve keys were written, including
    // the keys of empty rows.
    EXPECT_NE(ReadSetting(key, QStringLiteral("未写")), QStringLiteral("未写")) << key.toStdString();
  }
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字2"), QString()), QStringLiteral("新年快乐"));
  EXPECT_EQ(ReadSetting(QStringLiteral("添加大小3"), QString()), QStringLiteral("8"));
}

// A failed write keeps the file as it was and is told once, naming every
// key; the card window's closing does not write them again.
TEST_F(AddTextWindowTest, AFailedSaveKeepsTheFileAndIsToldOnce) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 1), QStringLiteral("文字"));
  QFile file(Globals().SettingsFilePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file's bytes before the failed save, compared after it.
  const QByteArray before = file.readAll();
  file.close();
  {
    ScopedFileWriteFault fault(FileWriteFault{});
    // Under the write fault, closing shows one message that lists all twelve keys joined by '、' in
    // TwelveKeys order, after exactly one failed write.
    const auto shown = MessageShownBy([&] { window->close(); });
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, SettingNotStoredText(TwelveKeys().join(u'、')));
    EXPECT_EQ(fault.Failures(), 1);
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  file.close();
  // After the failed save, the card window's closing shows no message, and row 1 stays unwritten.
  EXPECT_FALSE(MessageShownBy([&] { card_->close(); }).shown);
  EXPECT_EQ(ReadSetting(QStringLiteral("添加文字1"), QStringLiteral("未写")), QStringLiteral("未写"));
}

TEST_F(AddTextWindowTest, StoredFaceOrSizeThatIsNotOfferedShowsTheDefault) {
  // A face with a leading '@' is not among the offered names, and 99 is above 72. Both lists fall
  // back to index 0, and the label gets the default font.
  WriteSetting(QStringLiteral("添加字体1"), QStringLiteral("@Noto Sans CJK SC"));
  WriteSetting(QStringLiteral("添加大小1"), QStringLiteral("99"));
  WriteSetting(QStringLiteral("添加文字1"), QStringLiteral("文字"));
  AddTextWindow* window = OpenAddText();
  EXPECT_EQ(Faces(window, 1)->currentIndex(), 0);
  EXPECT_EQ(Sizes(window, 1)->currentIndex(), 0);
  EXPECT_EQ(card_->ExtraLabel(1)->Font().family(), CardFamilyFor(QStringLiteral("宋体")));
  EXPECT_EQ(card_->ExtraLabel(1)->Font().pixelSize(), CardPixelSize(10));
}

TEST_F(AddTextWindowTest, DraggedLabelIsBackAtItsDesignPlaceInTheNextCardWindow) {
  AddTextWindow* window = OpenAddText();
  SetTextBoxText(Box(window, 1), QStringLiteral("文字1内容"));
  ExtraTextLabel* label = card_->ExtraLabel(1);
  const QPoint start = label->pos();
  // Label 1's design place, matching the card form's geometry for 透明标签_文字1内容.
  EXPECT_EQ(start, QPoint(215, 51));
  // Sends a mouse event at a point in label coordinates, with its global position mapped from the
  // label.
  const auto send = [label](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), label->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &event);
  };
  send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
  send(QEvent::MouseMove, QPoint(40, 30), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, QPoint(40, 30), Qt::NoButton);
  // Dragging from (10, 10) to (40, 30) moves the label by (30, 20), from (215, 51) to (245, 71).
  EXPECT_EQ(label->pos(), start + QPoint(30, 20));
  card_->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  card_ = OpenCardWindow(nullptr, QStringLiteral("春风秋月携"), QString());
  // A dragged position is not stored: each new card window puts all three labels back at their
  // design places.
  EXPECT_EQ(card_->ExtraLabel(1)->pos(), QPoint(215, 51));
  EXPECT_EQ(card_->ExtraLabel(2)->pos(), QPoint(215, 130));
  EXPECT_EQ(card_->ExtraLabel(3)->pos(), QPoint(215, 214));
}

}  // namespace
}  // namespace lunavex
