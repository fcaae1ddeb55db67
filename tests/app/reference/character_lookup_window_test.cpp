/*
 * Checks the character lookup window: its form size and four tabs, the answer each tab gives, the
 * message boxes for empty or overlong input, and how opening and closing behave. Controls are
 * found by their form object names, which kTabs lists per tab. Windows open through
 * OpenCharacterLookupWindow with an owner widget that TearDown deletes, which also disposes of any
 * window still open. A second Open call returns the window already shown and only switches its
 * tab.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "app/main_window_fixture.h"
#include "app/reference/character_lookup_window.h"
#include "core/globals.h"

namespace lunavex {
namespace {

// Holds the object names of one tab's input box, result box, query button and close button. The
// tab order does not follow the numbers in the names.
struct TabForm {
  const char* input;
  const char* result;
  const char* query;
  const char* close;
};
const TabForm kTabs[] = {
    {"编辑框1", "编辑框2", "按钮2", "按钮1"},
    {"编辑框3", "编辑框4", "按钮3", "按钮4"},
    {"编辑框7", "编辑框8", "按钮7", "按钮8"},
    {"编辑框5", "编辑框6", "按钮5", "按钮6"},
};

// A form's outer size less its client size: the borders and the caption.
const QSize kFrame(6, 32);

// Looks a child up by object name. A missing child records a test failure without stopping the
// test, and the caller then gets nullptr.
template <class T>
T* Control(QWidget* window, const char* formName) {
  T* control = window->findChild<T*>(QString::fromUtf8(formName));
  EXPECT_NE(control, nullptr) << formName;
  return control;
}

class LookupWindowTest : public testing::Test {
 protected:
  // Deleting the owner closes its windows, and processEvents then runs any deferred deletions
  // before the next test.
  void TearDown() override {
    delete owner_;
    QCoreApplication::processEvents();
  }

  CharacterLookupWindow* Open(int tab) { return OpenCharacterLookupWindow(owner_, tab); }
  QTabWidget* Tabs(QWidget* window) { return Control<QTabWidget>(window, "选择夹1"); }

  // Types text into a tab's input box and clicks its query button.
  QString Query(QWidget* window, int tab, const QString& text) {
    auto* input = Control<QPlainTextEdit>(window, kTabs[tab].input);
    input->setPlainText(text);
    Control<QPushButton>(window, kTabs[tab].query)->click();
    return Control<QPlainTextEdit>(window, kTabs[tab].result)->toPlainText();
  }

  // The QPointer turns null once the owner is deleted, so TearDown's delete does nothing after
  // ClosedWithItsOwner has already deleted it.
  QPointer<QWidget> owner_ = new QWidget;
};

TEST_F(LookupWindowTest, FormAsDrawn) {
  CharacterLookupWindow* window = Open(0);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("汉字属性查询"));
  // 604 x 387 with its frame, as every form counts its size.
  EXPECT_EQ(window->size() + kFrame, QSize(604, 387));
  QTabWidget* tabs = Tabs(window);
  ASSERT_EQ(tabs->count(), 4);
  const char* titles[] = {"五行属性查询", "简体笔画查询", "康熙笔画查询", "拼音查询"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(titles[i]));
    // Each tab's controls stand on its own page.
    EXPECT_EQ(Control<QPlainTextEdit>(window, kTabs[i].input)->parentWidget(), tabs->widget(i));
    EXPECT_EQ(Control<QPushButton>(window, kTabs[i].close)->text(), QStringLiteral("关闭"));
  }
}

TEST_F(LookupWindowTest, EveryTabAnswersItsOwnAttribute) {
  CharacterLookupWindow* window = Open(0);
  // Each tab answers in its own format. Tab 0 keeps the spaces from its input, tab 1 gives counts
  // with no separators, and tab 2 answers with another form of the character and its count.
  EXPECT_EQ(Query(window, 0, QStringLiteral("海 林")), QStringLiteral("海(水) 林(木)"));
  EXPECT_EQ(Query(window, 1, QStringLiteral("我爱小丽")), QStringLiteral("我(7)爱(10)小(3)丽(7)"));
  EXPECT_EQ(Query(window, 2, QStringLiteral("龙")), QStringLiteral("龍(16)"));
  EXPECT_EQ(Query(window, 3, QStringLiteral("我爱")), QStringLiteral("我(wo)爱(ai)"));
  // Tabs keep their own texts.
  EXPECT_EQ(Control<QPlainTextEdit>(window, kTabs[0].result)->toPlainText(), QStringLiteral("海(水) 林(木)"));
  EXPECT_TRUE(Control<QPushButton>(window, kTabs[0].query)->isEnabled());
}

TEST_F(LookupWindowTest, BadInputShowsMessageAndKeepsResult) {
  CharacterLookupWindow* window = Open(1);
  window->activateWindow();
  // A valid query first fills the result box, so the loop can check that each rejected input
  // leaves it unchanged.
  Query(window, 1, QStringLiteral("一"));
  auto* input = Control<QPlainTextEdit>(window, kTabs[1].input);
  auto* query = Control<QPushButton>(window, kTabs[1].query);
  auto* result = Control<QPlainTextEdit>(window, kTabs[1].result);
  for (const auto& [text, message] :
       {std::pair{QString(), QStringLiteral("请输入至少一个字")},
        std::pair{QString(101, QChar(0x4E00)), QStringLiteral("输入的文字不能超过100个")}}) {
    input->setPlainText(text);
    const testing_support::SeenBox shown = testing_support::MessageShownBy([&] { query->click(); });
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, message);
    EXPECT_EQ(shown.icon, QMessageBox::Information);
    EXPECT_EQ(result->toPlainText(), QStringLiteral("一(1)"));
  }
}

TEST_F(LookupWindowTest, OpensOnTheChosenTabAndSwitchesWhenOpen) {
  CharacterLookupWindow* window = Open(2);
  // Opening through the opener writes the chosen tab to the global LookupTabIndex.
  EXPECT_EQ(Globals().LookupTabIndex, 2);
  EXPECT_EQ(Tabs(window)->currentIndex(), 2);
  EXPECT_EQ(Open(3), window);  // one window only
  EXPECT_EQ(Tabs(window)->currentIndex(), 3);
  Control<QPushButton>(window, kTabs[3].close)->click();
  QCoreApplication::processEvents();
  // The closed window is gone, so this opens a new window whose tab 3 result starts out empty.
  CharacterLookupWindow* again = Open(0);
  EXPECT_EQ(Tabs(again)->currentIndex(), 0);
  EXPECT_TRUE(Control<QPlainTextEdit>(again, kTabs[3].result)->toPlainText().isEmpty());
}

TEST_F(LookupWindowTest, TakesItsTabFromItsOpenerNotFromTheGlobal) {
  for (int tab = 0; tab < 4; ++tab) {
    Globals().LookupTabIndex = 3 - tab;
    // The window is built directly rather than through an opener, so the global must keep the
    // value set above.
    CharacterLookupWindow window(tab);
    EXPECT_EQ(Tabs(&window)->currentIndex(), tab);
    EXPECT_EQ(Globals().LookupTabIndex, 3 - tab);  // only the openers write it
  }
}

TEST_F(LookupWindowTest, EveryCloseButtonClosesTheWindow) {
  for (int tab = 0; tab < 4; ++tab) {
    QPointer<CharacterLookupWindow> window = Open(tab);
    Control<QPushButton>(window, kTabs[tab].close)->click();
    // The close does not take effect at once, so WaitFor polls until the QPointer clears.
    EXPECT_TRUE(testing_support::WaitFor([&] { return window.isNull(); })) << tab;
  }
}

TEST_F(LookupWindowTest, ClosedWithItsOwner) {
  QPointer<CharacterLookupWindow> window = Open(0);
  delete owner_;
  // Deleting the owner deletes the window at once, with no event processing needed.
  EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace lunavex
