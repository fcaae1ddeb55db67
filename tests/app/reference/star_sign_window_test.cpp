/*
 * Checks the star-sign chooser: its form layout, which row it preselects from the stored setting,
 * and what ChooseStarSign returns for OK, Cancel and closing by the frame. Each test resets the
 * program globals and points the settings file at a new scratch folder, so stored choices never
 * carry over between tests. Choose opens the chooser modally, uses a ModalWatch to act on the open
 * window, and checks the window is gone once ChooseStarSign returns. On OK the result is the
 * selected row plus one; after Cancel, a frame close or OK with nothing selected, it is 0. The
 * stored key holds the row itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "app/reference/star_sign_window.h"
#include "app/widgets/window_opener.h"
#include "common/modal_answers.h"
#include "common/scratch.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "reference/horoscope_pages.h"

namespace lunavex {
namespace {

// The settings key that keeps the last selected row.
const QString kKey = QStringLiteral("选择星座编号");

class StarSignTest : public testing::Test {
 protected:
  StarSignTest() {
    Globals() = ProgramGlobals();
    Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");
    Globals().SettingsFilePath = testing_support::NewScratchFolder("stars") + "/Korvelsoft.p";
  }
  ~StarSignTest() override { Globals() = ProgramGlobals(); }

  // Finds the list and the buttons by their form object names.
  static QListWidget* List(QWidget* w) { return w->findChild<QListWidget*>(QStringLiteral("列表框1")); }
  static QPushButton* Button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromUtf8(name));
  }

  // Opens the chooser modally and lets act work on the open window; returns
  // what ChooseStarSign gave.
  int Choose(const std::function<void(StarSignWindow*)>& act) {
    bool acted = false;
    // Acts only when a StarSignWindow is open. Returning false leaves any other modal to be
    // handled by later calls.
    const testing_support::ModalWatch watch([&](QWidget*) {
      auto* window = FindOpenWindow<StarSignWindow>();
      if (!window) return false;
      acted = true;
      act(window);
      return true;
    });
    const int chosen = ChooseStarSign(nullptr);
    EXPECT_TRUE(acted);
    EXPECT_EQ(FindOpenWindow<StarSignWindow>(), nullptr);
    return chosen;
  }
};

TEST_F(StarSignTest, FormAndItems) {
  StarSignWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("请选择您的星座"));
  // The position and all control geometries are fixed by the form.
  EXPECT_EQ(window.pos(), QPoint(50, 50));
  QListWidget* list = List(&window);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->geometry(), QRect(16, 16, 328, 165));
  ASSERT_EQ(list->count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(list->item(i)->text(), reference::StarSignItems()[i]);
  EXPECT_EQ(Button(&window, "按钮2")->text(), QStringLiteral("确定"));
  EXPECT_EQ(Button(&window, "按钮1")->text(), QStringLiteral("取消"));
  EXPECT_EQ(Button(&window, "按钮2")->geometry(), QRect(142, 191, 96, 24));
  EXPECT_EQ(Button(&window, "按钮1")->geometry(), QRect(248, 191, 96, 24));
}

TEST_F(StarSignTest, FirstUseSelectsAriesAndOkYieldsOne) {
  // With nothing stored, the chooser selects row 0 whatever this global holds.
  Globals().ChosenStarSign = 7;
  const int chosen = Choose([](StarSignWindow* w) {
    EXPECT_EQ(List(w)->currentRow(), 0);
    EXPECT_TRUE(List(w)->item(0)->isSelected());
    EXPECT_EQ(w->focusWidget(), List(w));
    Button(w, "按钮2")->click();
  });
  EXPECT_EQ(chosen, 1);
  // The stored value is the row, 0, while the result is one more.
  EXPECT_EQ(ReadSetting(kKey, QString()), QStringLiteral("0"));
}

TEST_F(StarSignTest, ChoiceIsKeptForTheNextOpening) {
  EXPECT_EQ(Choose([](StarSignWindow* w) {
              List(w)->setCurrentRow(4);
              Button(w, "按钮2")->click();
            }),
            5);
  EXPECT_EQ(ReadSetting(kKey, QString()), QStringLiteral("4"));
  StarSignWindow again;
  EXPECT_EQ(List(&again)->currentRow(), 4);
}

TEST_F(StarSignTest, CancelYieldsZeroButKeepsTheMovedSelection) {
  Globals().ChosenStarSign = 3;
  EXPECT_EQ(Choose([](StarSignWindow* w) {
              List(w)->setCurrentRow(11);
              Button(w, "按钮1")->click();
            }),
            0);
  // Cancel still stores the row the selection was moved to, 11, although the result is 0.
  EXPECT_EQ(ReadSetting(kKey, QString()), QStringLiteral("11"));
}

TEST_F(StarSignTest, ClosingByTheFrameCountsAsCancel) {
  // An earlier choice in this run must not open its page again.
  Globals().ChosenStarSign = 6;
  EXPECT_EQ(Choose([](StarSignWindow* w) {
              List(w)->setCurrentRow(2);
              w->close();
            }),
            0);
  EXPECT_EQ(ReadSetting(kKey, QString()), QStringLiteral("2"));
}

TEST_F(StarSignTest, StoredMinusOneOpensWithoutSelectionAndOkYieldsZero) {
  // With -1 stored, no row is selected, so OK yields 0 and the stored -1 stays.
  WriteSetting(kKey, QStringLiteral("-1"));
  EXPECT_EQ(Choose([](StarSignWindow* w) {
              EXPECT_TRUE(List(w)->selectedItems().isEmpty());
              Button(w, "按钮2")->click();
            }),
            0);
  EXPECT_EQ(ReadSetting(kKey, QString()), QStringLiteral("-1"));
}

TEST_F(StarSignTest, StoredIndexOutsideTheListSelectsTheFirstSign) {
  // Values past the end of the list, negative, non-numeric and empty values all fall back to row
  // 0.
  for (const char* stored : {"12", "99", "-2", "abc", ""}) {
    WriteSetting(kKey, QString::fromUtf8(stored));
    StarSignWindow window;
    EXPECT_EQ(List(&window)->currentRow(), 0) << stored;
    EXPECT_TRUE(List(&window)->item(0)->isSelected()) << stored;
  }
}

}  // namespace
}  // namespace lunavex
