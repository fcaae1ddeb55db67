/*
 * Tests the card window: what poem and mode it shows when a poem is handed over, stored or absent,
 * and whether the colours it draws fall in the glyph cells that LayoutCard gives for the same
 * request. Further tests cover dragging the poem to a drop point that later windows reuse, writing
 * each choice to the settings at once, choosing built-in or own backgrounds, the strip, the size
 * links, and reporting failed writes. The fixture keeps the opened window in a QPointer and closes
 * and deletes it in its destructor. UsableFontNames and AskForFile are tested on their own at the
 * end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

#include "app/cards/card_file_dialogs.h"
#include "app/cards/card_fonts.h"
#include "app/cards/card_window.h"
#include "app/cards/card_window_opener.h"
#include "app/cards/colour_picker.h"
#include "app/widgets/window_opener.h"
#include "card_window_fixture.h"
#include "cards/card_background.h"
#include "cards/card_drawing.h"
#include "common/outside_link.h"
#include "common/pixel_counts.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"

namespace lunavex {
namespace {

using testing_support::CanvasOf;
using testing_support::Control;
using testing_support::Drawings;
using testing_support::FreshCardState;
using testing_support::MessageShownBy;
using testing_support::ModalWatch;
using testing_support::ModeList;
using testing_support::Pick;
using testing_support::PoemBox;
using testing_support::SeenBox;

// The poem shown when the window is opened with nothing handed over and no last poem has been
// stored.
const QString kDesignPoem = QStringLiteral("春风秋月携歌酒\n意气平生事侠游\n撩乱芳情最是君\n人间何事不悠悠");
const QString kTitlePoem = QStringLiteral("我春风秋月\r\n意爱平生事\r\n撩乱小情最\r\n人间何丽不\r\n");

QSize Screen() { return QGuiApplication::primaryScreen()->geometry().size(); }

// The ASSERT fails unless the window deletes itself on close, once the deferred deletion has been
// flushed.
void CloseAndDelete(QWidget* window) {
  QPointer<QWidget> alive = window;
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(alive.isNull());
}

class CardWindowTest : public testing::Test {
 protected:
  // Closes any window a test left open, so that the next test finds no card window.
  ~CardWindowTest() override {
    if (window_) CloseAndDelete(window_);
  }
  CardWindow* Open(const QString& poem, const QString& mode) {
    window_ = OpenCardWindow(nullptr, poem, mode);
    return window_;
  }
  QPointer<CardWindow> window_;
};

TEST_F(CardWindowTest, OpeningWithNothingHandedShowsTheDesignPoemAndIsDrawnLater) {
  FreshCardState({}, {}, {{QStringLiteral("上次藏头方式"), QStringLiteral("从第2字递减[折回]")}});
  CardWindow* window = Open({}, {});
  Drawings drawings(window);
  EXPECT_EQ(PoemBox(window)->toPlainText(), kDesignPoem);
  // For a poem of four lines of seven characters, the list has 35 modes.
  EXPECT_EQ(ModeList(window)->count(), 35);
  EXPECT_EQ(ModeList(window)->currentText(), QStringLiteral("从第2字递减[折回]"));
  EXPECT_EQ(Control<QComboBox>(window, u"组合框3")->currentIndex(), 0);
  // The canvas size is derived from the size of built-in background 1 and the screen.
  EXPECT_EQ(CanvasOf(window)->size(), CardCanvasSize(QSize(604, 488), Screen()));
  EXPECT_EQ(CanvasOf(window)->Background(), BuiltInBackground(1));
  // No drawing happens while the window opens; the first one arrives later through the event loop.
  EXPECT_EQ(drawings.Count(), 0);
  ASSERT_TRUE(drawings.WaitBeyond(0));
  EXPECT_EQ(CanvasOf(window)->Card().size(), CanvasOf(window)->size());
}

TEST_F(CardWindowTest, HandedModeOutsideTheListIsAddedAndSelected) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携\r\n意气平生事\r\n"), QStringLiteral("从第6字递增[顺序]"));
  EXPECT_EQ(PoemBox(window)->toPlainText(), QStringLiteral("春风秋月携\n意气平生事\n"));
  // The handed mode is not in the generated list, so it is appended as entry 25 and selected; CRLF
  // line ends show as LF in the box.
  ASSERT_EQ(ModeList(window)->count(), 26);
  EXPECT_EQ(ModeList(window)->currentIndex(), 25);
  EXPECT_EQ(ModeList(window)->currentText(), QStringLiteral("从第6字递增[顺序]"));
}

using testing_support::CountNear;

// The layout the window draws for these settings.
CardLayout ExpectedLayout(CardWindow* window, const QString& poem, QPoint drop = {}) {
  // This is the same request the window builds for these settings. Size 36 matches
  // kColourSettings, and colours do not enter the request.
  CardRequest request;
  request.PoemText = poem;
  request.ModeText = ModeList(window)->currentText();
  request.Style.Size = 36;
  request.CanvasSize = CanvasOf(window)->size();
  request.OffsetX = drop.x();
  request.OffsetY = drop.y();
  return LayoutCard(request);
}

// Every glyph cell must hold more than 10 pixels near its own colour and none near the other one.
// The hidden glyphs, read in layout order, must spell 我爱小丽.
void ExpectColoursAtGlyphs(const QImage& card, const CardLayout& layout) {
  const QColor hidden(0, 0, 255);
  const QColor other(0, 255, 0);
  QString hiddenText;
  for (const CardGlyph& glyph : layout.Glyphs) {
    SCOPED_TRACE(glyph.Text.toStdString());
    EXPECT_GT(CountNear(card, glyph.Cell, glyph.Hidden ? hidden : other), 10);
    EXPECT_EQ(CountNear(card, glyph.Cell, glyph.Hidden ? other : hidden), 0);
    if (glyph.Hidden) hiddenText += glyph.Text;
  }
  EXPECT_EQ(hiddenText, QStringLiteral("我爱小丽"));
}

// Colours are stored as red + green*256 + blue*65536, so 255*65536 is blue for the hidden
// characters and 255*256 is green for the others.
const QList<std::pair<QString, QString>> kColourSettings = {
    {QStringLiteral("藏头字颜色"), QString::number(255 * 65536)},
    {QStringLiteral("其他字颜色"), QString::number(255 * 256)},
    {QStringLiteral("字体大小"), QStringLiteral("36")},
};

TEST_F(CardWindowTest, HiddenCharactersAreDrawnInTheirColourFromTheStoredSettings) {
  FreshCardState(kTitlePoem, QStringLiteral("从第1字递增[顺序]"), kColourSettings);
  CardWindow* window = Open(kTitlePoem, QStringLiteral("从第1字递增[顺序]"));
  Drawings drawings(window);
  EXPECT_EQ(Control<QComboBox>(window, u"组合框4")->currentText(), QStringLiteral("36"));
  EXPECT_EQ(Control<ColourPicker>(window, u"颜色选择器1")->Colour(), QColor(0, 0, 255));
  ASSERT_TRUE(drawings.WaitBeyond(0));
  ExpectColoursAtGlyphs(CanvasOf(window)->Card(), ExpectedLayout(window, kTitlePoem));
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  // On release no button is held any more, so the buttons state is NoButton.
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

TEST_F(CardWindowTest, DropPlacesThePoemAndMakingTheCardCentresItAgain) {
  FreshCardState(kTitlePoem, QStringLiteral("从第1字递增[顺序]"), kColourSettings);
  CardWindow* window = Open(kTitlePoem, QStringLiteral("从第1字递增[顺序]"));
  Drawings drawings(window);
  ASSERT_TRUE(drawings.WaitBeyond(0));
  CardCanvas* canvas = CanvasOf(window);
  // The press starts a drag, which shows the move cursor.
  SendMouse(canvas, QEvent::MouseButtonPress, QPoint(30, 60));
  EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
  SendMouse(canvas, QEvent::MouseButtonRelease, QPoint(40, 70));
  EXPECT_NE(canvas->cursor().shape(), Qt::SizeAllCursor);
  ASSERT_TRUE(drawings.WaitBeyond(1));
  const CardLayout dropped = ExpectedLayout(window, kTitlePoem, QPoint(40, 70));
  // The poem starts at the release point itself, not at the release point shifted by the press
  // position.
  ASSERT_EQ(dropped.Start, QPoint(40, 70));
  ExpectColoursAtGlyphs(canvas->Card(), dropped);

  // Making the card again drops the offset and centres the poem.
  Control<QPushButton>(window, u"按钮1")->click();
  ASSERT_TRUE(drawings.WaitBeyond(2));
  ExpectColoursAtGlyphs(canvas->Card(), ExpectedLayout(window, kTitlePoem));
}

TEST_F(CardWindowTest, ANewCardWindowStartsAtTheDropPointOfAnEarlierOne) {
  FreshCardState(kTitlePoem, QStringLiteral("从第1字递增[顺序]"), kColourSettings);
  CardWindow* window = Open(kTitlePoem, QStringLiteral("从第1字递增[顺序]"));
  Drawings first(window);
  ASSERT_TRUE(first.WaitBeyond(0));
  SendMouse(CanvasOf(window), QEvent::MouseButtonPress, QPoint(30, 60));
  SendMouse(CanvasOf(window), QEvent::MouseButtonRelease, QPoint(40, 70));
  ASSERT_TRUE(first.WaitBeyond(1));
  CloseAndDelete(window);

  // The drop point outlives the window; only FreshCardState resets it.
  window = Open(kTitlePoem, QStringLiteral("从第1字递增[顺序]"));
  Drawings second(window);
  ASSERT_TRUE(second.WaitBeyond(0));
  const CardLayout dropped = ExpectedLayout(window, kTitlePoem, QPoint(40, 70));
  ASSERT_EQ(dropped.Start, QPoint(40, 70));
  ExpectColoursAtGlyphs(CanvasOf(window)->Card(), dropped);
}

// Each non-empty edit rebuilds the list and selects the handed-over mode, or
// without one the stored mode, again: a mode the user picked goes.
TEST_F(CardWindowTest, AnEditOfThePoemReplacesTheUsersModeChoice) {
  // Each case gives a handed mode, a stored mode, and the mode expected after the edit.
  const struct {
    const char16_t* handed;
    const char16_t* stored;
    const char16_t* afterEdit;
  } cases[] = {
      {u"每句第1字", u"", u"每句第1字"},
      {u"", u"从第2字递减[折回]", u"从第2字递减[折回]"},
      {u"", u"", u"每句第1字"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.handed).toStdString() + "/" + QString::fromUtf16(c.stored).toStdString());
    FreshCardState({}, {}, {{QStringLiteral("上次藏头方式"), QString::fromUtf16(c.stored)}});
    CardWindow* window = Open(QStringLiteral("春风秋月携歌酒\r\n"), QString::fromUtf16(c.handed));
    // Entry 9 is a user choice that the edit is expected to discard.
    Pick(ModeList(window), 9);
    ASSERT_EQ(ModeList(window)->currentText(), QStringLiteral("从第3字递增[顺序]"));
    PoemBox(window)->moveCursor(QTextCursor::End);
    // Appending a line is a non-empty edit, so the list is rebuilt for two seven-character lines.
    PoemBox(window)->insertPlainText(QStringLiteral("意气平生事侠游"));
    EXPECT_EQ(ModeList(window)->count(), 35);
    EXPECT_EQ(ModeList(window)->currentText(), QString::fromUtf16(c.afterEdit));
    // Closing stores the mode the list shows.
    CloseAndDelete(window);
    EXPECT_EQ(ReadSetting(QStringLiteral("上次藏头方式"), QString()), QString::fromUtf16(c.afterEdit));
  }
}

TEST_F(CardWindowTest, OpenWindowShowsANewlyHandedPoemWithItsMode) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携歌酒\r\n"), QStringLiteral("每句第1字"));
  Pick(ModeList(window), 9);
  // A second opening reuses the open window and replaces its poem and mode.
  CardWindow* again = OpenCardWindow(nullptr, QStringLiteral("我春风秋月\r\n"), QStringLiteral("每句第2字"));
  EXPECT_EQ(again, window);
  EXPECT_EQ(PoemBox(window)->toPlainText(), QStringLiteral("我春风秋月\n"));
  EXPECT_EQ(ModeList(window)->count(), 25);
  EXPECT_EQ(ModeList(window)->currentText(), QStringLiteral("每句第2字"));
  // Opening from the menu hands nothing: the shown poem stays.
  OpenCardWindow(nullptr, QString(), QString());
  EXPECT_EQ(PoemBox(window)->toPlainText(), QStringLiteral("我春风秋月\n"));
}

TEST_F(CardWindowTest, ClosingKeepsThePoemAndModeForTheNextOpening) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携\r\n意气平生事"), QStringLiteral("每句第1字"));
  Pick(ModeList(window), 3);
  CloseAndDelete(window);
  QFile file(Globals().DataFolder + QStringLiteral("上次保存的藏头诗.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The last poem is written in GBK, keeping the CRLF line end it was handed with.
  EXPECT_EQ(file.readAll(), gbk::Encode(QStringLiteral("春风秋月携\r\n意气平生事")));
  EXPECT_EQ(ReadSetting(QStringLiteral("上次藏头方式"), QString()), QStringLiteral("每句第4字"));

  Globals().CardModeText.clear();
  // Opened with nothing handed, the window shows the poem from the file and the stored mode.
  window = Open(QString(), QString());
  EXPECT_EQ(PoemBox(window)->toPlainText(), QStringLiteral("春风秋月携\n意气平生事"));
  EXPECT_EQ(ModeList(window)->currentText(), QStringLiteral("每句第4字"));
}

// A link at the last poem's name is replaced by the poem file; the file it
// named stays as it was.
TEST_F(CardWindowTest, ALinkAtTheLastPoemsNameIsReplacedNotWrittenThrough) {
  FreshCardState();
  const testing_support::OutsideLink link =
      testing_support::MakeOutsideLink(Globals().DataFolder + QStringLiteral("上次保存的藏头诗.txt"));
  CardWindow* window = Open(QStringLiteral("春风秋月携\r\n意气平生事"), QStringLiteral("每句第1字"));
  CloseAndDelete(window);
  const QByteArray poem = gbk::Encode(QStringLiteral("春风秋月携\r\n意气平生事"));
  // The file now at the link's name must hold the poem's bytes.
  EXPECT_TRUE(testing_support::LinkWasReplaced(link, &poem));
}

// Without its folder, or when it does not reach the disk (the last poem is
// synced), the last poem's write is reported with the reason.
TEST_F(CardWindowTest, AFailedWriteOfTheLastPoemIsReported) {
  for (const bool syncFails : {false, true}) {
    SCOPED_TRACE(syncFails ? "sync fails" : "no data folder");
    FreshCardState();
    CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
    std::optional<ScopedFileWriteFault> fault;
    if (syncFails) {
      // Only the last poem's sync fails, with ENOSPC.
      fault.emplace(FileWriteFault{FileWriteFault::Sync, ENOSPC, 0, [](const QString& path) {
                                     return path.endsWith(QStringLiteral("上次保存的藏头诗.txt"));
                                   }});
    } else {
      ASSERT_TRUE(QDir(Globals().DataFolder).removeRecursively());
    }
    // The last poem is written while the window closes, so the message is caught during
    // CloseAndDelete.
    const SeenBox message = MessageShownBy([&] { CloseAndDelete(window); });
    EXPECT_TRUE(message.shown);
    EXPECT_TRUE(message.text.contains(QStringLiteral("上次保存的藏头诗.txt"))) << message.text.toStdString();
    if (fault) {
      EXPECT_EQ(fault->Failures(), 1);
      EXPECT_TRUE(message.text.contains(QStringLiteral("磁盘空间不足"))) << message.text.toStdString();
    }
  }
}

TEST_F(CardWindowTest, NoCardWindowOpensWithoutAnAbsoluteDataFolder) {
  const QString work = testing_support::NewScratchFolder("work");
  const QString before = QDir::currentPath();
  // The working folder is moved to a scratch folder so that anything written through a relative
  // path would show up in it.
  ASSERT_TRUE(QDir::setCurrent(work));
  // An empty folder and a relative one are both refused.
  for (const QString& folder : {QString(), QStringLiteral("data/")}) {
    SCOPED_TRACE(folder.toStdString());
    FreshCardState();
    Globals().DataFolder = folder;
    const SeenBox shown = MessageShownBy([&] { Open(QStringLiteral("春风秋月携"), QString()); });
    EXPECT_EQ(window_, nullptr);
    EXPECT_EQ(FindOpenWindow<CardWindow>(), nullptr);
    EXPECT_TRUE(shown.shown);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("数据文件夹"))) << shown.text.toStdString();
    // Cleanup, in case a window opened anyway.
    if (window_) CloseAndDelete(window_);
  }
  // Nothing was written relative to the working folder.
  EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  QDir::setCurrent(before);
}

TEST_F(CardWindowTest, MakingACardOfAnEmptyPoemAsksForOne) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  PoemBox(window)->clear();
  const SeenBox message = MessageShownBy([&] { Control<QPushButton>(window, u"按钮1")->click(); });
  EXPECT_TRUE(message.shown);
  EXPECT_EQ(message.title, QStringLiteral("提示"));
  EXPECT_EQ(message.text, QStringLiteral("请输入要制作成贺卡的藏头诗!"));
  EXPECT_EQ(message.icon, QMessageBox::Question);
  // Emptying the box leaves the mode list as it was.
  EXPECT_EQ(ModeList(window)->count(), 25);
}

TEST_F(CardWindowTest, ChoicesAreWrittenToTheSettingsAtOnce) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  // 选择框2 is left alone, so its key must stay unwritten.
  Control<QCheckBox>(window, u"选择框1")->click();
  Control<QCheckBox>(window, u"选择框3")->click();
  Control<ColourPicker>(window, u"颜色选择器2")->Choose(QColor(1, 2, 3));
  Pick(Control<QComboBox>(window, u"组合框4"), 5);
  Pick(Control<QComboBox>(window, u"组合框3"), 2);
  EXPECT_EQ(ReadSetting(QStringLiteral("加粗"), QString()), QStringLiteral("真"));
  EXPECT_EQ(ReadSetting(QStringLiteral("倾斜"), QStringLiteral("未写")), QStringLiteral("未写"));
  EXPECT_EQ(ReadSetting(QStringLiteral("下划线"), QString()), QStringLiteral("真"));
  // QColor(1, 2, 3) is stored as 1 + 2*256 + 3*65536 = 197121.
  EXPECT_EQ(ReadSetting(QStringLiteral("其他字颜色"), QString()), QString::number(1 + 2 * 256 + 3 * 65536));
  EXPECT_EQ(ReadSetting(QStringLiteral("字体大小"), QString()), QStringLiteral("12"));
  // Index 2 of 组合框3 is stored as 系统默认3; the 系统默认4 case further down maps back to index 3.
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头诗背景图片"), QString()), QStringLiteral("系统默认3"));
  // The canvas follows the 600x400 size of that background.
  EXPECT_EQ(CanvasOf(window)->size(), CardCanvasSize(QSize(600, 400), Screen()));
  CloseAndDelete(window);

  // Reopening reads every choice back from the settings.
  window = Open(QStringLiteral("春风秋月携"), QString());
  EXPECT_TRUE(Control<QCheckBox>(window, u"选择框1")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(window, u"选择框2")->isChecked());
  EXPECT_EQ(Control<ColourPicker>(window, u"颜色选择器2")->Colour(), QColor(1, 2, 3));
  EXPECT_EQ(Control<QComboBox>(window, u"组合框4")->currentText(), QStringLiteral("12"));
  EXPECT_EQ(Control<QComboBox>(window, u"组合框3")->currentIndex(), 2);
}

// Each style key is read with its box's state as default; only "真" checks it.
TEST_F(CardWindowTest, StoredStylesCheckTheirBoxesOnlyWhenTrue) {
  // Each style key paired with its check box.
  const struct {
    const char16_t* key;
    const char16_t* box;
  } styles[] = {{u"加粗", u"选择框1"}, {u"倾斜", u"选择框2"}, {u"下划线", u"选择框3"}};
  const struct {
    const char16_t* stored;  // nullptr: the key is not in the file
    bool checked;
  } cases[] = {{u"真", true}, {u"假", false}, {u"", false}, {u"1", false}, {u"true", false}, {nullptr, false}};
  for (const auto& style : styles) {
    for (const auto& c : cases) {
      SCOPED_TRACE(QString::fromUtf16(style.key).toStdString() + "=" +
                   (c.stored ? QString::fromUtf16(c.stored).toStdString() : std::string("(none)")));
      QList<std::pair<QString, QString>> settings;
      if (c.stored) settings.append({QString::fromUtf16(style.key), QString::fromUtf16(c.stored)});
      FreshCardState({}, {}, settings);
      CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
      for (const auto& other : styles) {
        // Every other box stays unchecked, whatever is stored for the style under test.
        EXPECT_EQ(Control<QCheckBox>(window, other.box)->isChecked(), other.box == style.box && c.checked)
            << QString::fromUtf16(other.box).toStdString();
      }
      CloseAndDelete(window);
    }
  }
}

TEST_F(CardWindowTest, SizeLinksNudgeTheCanvasWithoutDrawing) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  const QSize before = CanvasOf(window)->size();
  // 超级链接框2 is pressed twice and 超级链接框3 once, which together change the canvas by (10, -5).
  for (const char16_t* link : {u"超级链接框2", u"超级链接框2", u"超级链接框3"}) {
    SendMouse(Control<QLabel>(window, link), QEvent::MouseButtonPress, QPoint(2, 2));
  }
  EXPECT_EQ(CanvasOf(window)->size(), before + QSize(10, -5));
  // Nudging the size starts no drawing, so 按钮1 stays enabled.
  EXPECT_TRUE(Control<QPushButton>(window, u"按钮1")->isEnabled());
}

TEST_F(CardWindowTest, StoredOwnPictureIsUsedOnlyWhenItIsAReadablePictureFile) {
  const QString folder = testing_support::NewScratchFolder("pictures");
  const QString own = folder + "/own.bmp";
  QImage picture(300, 200, QImage::Format_RGB32);
  picture.fill(QColor(9, 8, 7));
  ASSERT_TRUE(picture.save(own, "BMP"));
  const QString fifo = folder + "/fifo.jpg";
  // A FIFO has a picture's name but is not a readable picture file.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  struct Case {
    QString stored;
    int index;
    QSize picture;
  };
  // A readable own picture selects entry 5 at its own size. A missing file and the FIFO both fall
  // back to entry 0 with the 604x488 built-in background. 系统默认4 selects entry 3.
  for (const Case& c : {Case{own, 5, QSize(300, 200)}, Case{folder + "/gone.jpg", 0, QSize(604, 488)},
                        Case{fifo, 0, QSize(604, 488)}, Case{QStringLiteral("系统默认4"), 3, QSize(638, 424)}}) {
    SCOPED_TRACE(c.stored.toStdString());
    FreshCardState(QStringLiteral("春风秋月携"), QString(), {{QStringLiteral("藏头诗背景图片"), c.stored}});
    CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
    EXPECT_EQ(Control<QComboBox>(window, u"组合框3")->currentIndex(), c.index);
    EXPECT_EQ(CanvasOf(window)->Background().size(), c.picture);
    // The stored key is left as it was, even when the window falls back.
    EXPECT_EQ(ReadSetting(QStringLiteral("藏头诗背景图片"), QString()), c.stored);
    CloseAndDelete(window);
  }
}

// The user picks "自定义选择..." and answers the file dialog with file ("" cancels).
void ChooseOwnPicture(CardWindow* window, const QString& file) {
  FileQuestion asked;
  SetFileChooser([&](QWidget*, const FileQuestion& question) {
    asked = question;
    return file;
  });
  // Entry 5 is "自定义选择...", which opens the file dialog at once.
  Pick(Control<QComboBox>(window, u"组合框3"), 5);
  SetFileChooser({});
  EXPECT_FALSE(asked.Save);
  // The dialog is an open dialog whose filter lists the picture types first.
  EXPECT_TRUE(asked.Filter.startsWith(QStringLiteral("所有图片(*.jpg *.bmp *.gif)")));
}

TEST_F(CardWindowTest, OwnPictureChosenInTheDialogSetsTheCanvasAndTheKey) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  Drawings drawings(window);
  const QString own = testing_support::NewScratchFolder("own") + "/big.jpg";
  QImage picture(1200, 900, QImage::Format_RGB32);
  picture.fill(QColor(40, 50, 60));
  ASSERT_TRUE(picture.save(own, "JPG"));

  ChooseOwnPicture(window, QString());
  // Cancelling writes no key and keeps built-in background 1.
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头诗背景图片"), QStringLiteral("未写")), QStringLiteral("未写"));
  EXPECT_EQ(CanvasOf(window)->Background(), BuiltInBackground(1));
  ASSERT_TRUE(drawings.WaitBeyond(0));  // redrawn even when cancelled

  ChooseOwnPicture(window, own);
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头诗背景图片"), QString()), own);
  EXPECT_EQ(CanvasOf(window)->Background().size(), QSize(1200, 900));
  // The canvas is sized from the chosen picture, as it is from built-in backgrounds.
  EXPECT_EQ(CanvasOf(window)->size(), CardCanvasSize(QSize(1200, 900), Screen()));
  EXPECT_EQ(Control<QComboBox>(window, u"组合框3")->currentIndex(), 5);
}

TEST_F(CardWindowTest, StripHidesOnARightClickAndComesBackWithTheNextDrawing) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  Drawings drawings(window);
  QFrame* strip = Control<QFrame>(window, u"调整图片大小外形框");
  // A right press on the strip hides it.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 10), strip->mapToGlobal(QPointF(300, 10)), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(strip, &press);
  EXPECT_TRUE(strip->isHidden());
  Control<QPushButton>(window, u"按钮1")->click();
  // Making the card disables 按钮1 until the drawing arrives; the drawing also brings the strip
  // back.
  EXPECT_FALSE(Control<QPushButton>(window, u"按钮1")->isEnabled());
  ASSERT_TRUE(drawings.WaitBeyond(0));
  EXPECT_FALSE(strip->isHidden());
  EXPECT_TRUE(Control<QPushButton>(window, u"按钮1")->isEnabled());
}

TEST_F(CardWindowTest, ASettingThatCannotBeWrittenIsReportedOnce) {
  FreshCardState();
  CardWindow* window = Open(QStringLiteral("春风秋月携"), QString());
  const QString settings = Globals().SettingsFilePath;
  // The settings file now lies in a folder that does not exist, so every write fails.
  Globals().SettingsFilePath = testing_support::NewScratchFolder("ro") + "/missing/settings.ini";
  const SeenBox first = MessageShownBy([&] { Control<QCheckBox>(window, u"选择框1")->click(); });
  EXPECT_TRUE(first.shown);
  // The first failure names the key it could not write.
  EXPECT_TRUE(first.text.contains(QStringLiteral("加粗"))) << first.text.toStdString();
  const SeenBox second = MessageShownBy([&] { Control<QCheckBox>(window, u"选择框2")->click(); });
  // Later failures show no further message.
  EXPECT_FALSE(second.shown);
  Globals().SettingsFilePath = settings;
}

TEST_F(CardWindowTest, AReleaseWithoutAPressOnTheCanvasDropsNothing) {
  FreshCardState(kTitlePoem, QStringLiteral("从第1字递增[顺序]"), kColourSettings);
  CardWindow* window = Open(kTitlePoem, QStringLiteral("从第1字递增[顺序]"));
  Drawings drawings(window);
  ASSERT_TRUE(drawings.WaitBeyond(0));
  // A release without a preceding press sets no drop point and starts no drawing.
  SendMouse(CanvasOf(window), QEvent::MouseButtonRelease, QPoint(40, 70));
  EXPECT_TRUE(Control<QPushButton>(window, u"按钮1")->isEnabled());  // no drawing under way
  Control<QPushButton>(window, u"按钮1")->click();
  ASSERT_TRUE(drawings.WaitBeyond(1));
  // The poem is still centred, so the stray release left no offset behind.
  ExpectColoursAtGlyphs(CanvasOf(window)->Card(), ExpectedLayout(window, kTitlePoem));
}

TEST(UsableFontNames, VerticalWritingFacesAreLeftOut) {
  // Both a leading @ and one inside the name leave the face out; the order of the rest is kept.
  EXPECT_EQ(UsableFontNames({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("@Noto Sans CJK SC"),
                             QStringLiteral("A@B"), QStringLiteral("DejaVu Sans")}),
            (QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")}));
}

TEST(AskForFile, SaveDialogProposesTheNameAndAsksBeforeReplacing) {
  FileQuestion question;
  question.Save = true;
  question.Title = QStringLiteral("保存贺卡图片");
  question.Folder = testing_support::NewScratchFolder("dialog");
  question.Filter = QStringLiteral("图片文件(*.jpg)");
  question.ProposedName = QStringLiteral("藏头诗_2017_07_31_1.jpg");
  question.DefaultSuffix = QStringLiteral("jpg");
  QString typed;
  bool asksBeforeReplacing = false;
  QString suffix;
  ModalWatch script([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return false;
    // fileNameEdit is the name box of Qt's own file dialog, which shows the proposed name.
    typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    asksBeforeReplacing =
        dialog->acceptMode() == QFileDialog::AcceptSave && !dialog->testOption(QFileDialog::DontConfirmOverwrite);
    suffix = dialog->defaultSuffix();
    dialog->reject();
    return true;
  });
  // A rejected dialog returns an empty name.
  EXPECT_TRUE(AskForFile(nullptr, question).isEmpty());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(typed, question.ProposedName);
  EXPECT_TRUE(asksBeforeReplacing);
  EXPECT_EQ(suffix, QStringLiteral("jpg"));
}

TEST(AskForFile, ATypedNameWithDoubleQuotesIsRefusedAndTheDialogStaysOpen) {
  FileQuestion question;
  question.Save = true;
  question.Folder = testing_support::NewScratchFolder("quotes");
  question.Filter = QStringLiteral("图片文件(*.jpg)");
  question.ProposedName = QStringLiteral("藏头诗_2017_07_31_1.jpg");
  question.DefaultSuffix = QStringLiteral("jpg");
  int stage = 0;
  QString refusal;
  bool stayedOpen = false;
  ModalWatch script([&](QWidget* modal) {
    if (stage == 0) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) return false;
      dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("我的\"贺卡\".jpg"));
      stage = 1;
      // Queued so that this callback returns before the dialog processes the name and shows its
      // refusal.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // as Enter in the name box
    } else if (stage == 1) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return false;
      refusal = box->text();
      box->accept();
      stage = 2;
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      stayedOpen = dialog->isVisible();
      dialog->reject();
      return true;
    }
    return false;
  });
  EXPECT_TRUE(AskForFile(nullptr, question).isEmpty());
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(refusal.contains(QStringLiteral("双引号"))) << refusal.toStdString();
  EXPECT_TRUE(stayedOpen);
  // The refused name created no file.
  EXPECT_EQ(QDir(question.Folder).entryList(QDir::Files), QStringList());
}

}  // namespace
}  // namespace lunavex
