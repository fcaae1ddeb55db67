// The main window's mode list and its rhyme option.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/main_settings.h"
#include "app/main_window.h"
#include "app/widgets/text_box.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;

// Picks a mode as the user does: the selection, then the item-selected event.
void PickMode(MainWindow& window, int index) {
  Form(window).ModeCombo->setCurrentIndex(index);
  emit Form(window).ModeCombo->activated(index);
}

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

TEST(ModeListTest, FiveAndSevenCharacterLists) {
  FreshSettings();
  MainWindow window;
  QStringList five = Items(Form(window).ModeCombo);
  ASSERT_EQ(five.size(), 25);
  EXPECT_EQ(five.first(), QStringLiteral("每句第1字"));
  EXPECT_EQ(five[4], QStringLiteral("每句第5字"));
  EXPECT_EQ(five[5], QStringLiteral("从第1字递增[顺序]"));
  EXPECT_EQ(five[12], QStringLiteral("从第3字递增[折回]"));
  EXPECT_EQ(five[19], QStringLiteral("从第5字递减[顺序]"));
  EXPECT_EQ(five.last(), QStringLiteral("从第5字递减[折回]"));
  EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 0);

  Form(window).SevenCharRadio->click();
  QStringList seven = Items(Form(window).ModeCombo);
  ASSERT_EQ(seven.size(), 35);
  EXPECT_EQ(seven[6], QStringLiteral("每句第7字"));
  EXPECT_EQ(seven[7], QStringLiteral("从第1字递增[顺序]"));
  EXPECT_EQ(seven.last(), QStringLiteral("从第7字递减[折回]"));

  Form(window).FiveCharRadio->click();
  EXPECT_EQ(Items(Form(window).ModeCombo), five);
}

TEST(ModeListTest, DecodesTheWindowsControls) {
  FreshSettings();
  MainWindow window;
  SetTextBoxText(Form(window).TitleBox, QStringLiteral("我爱小丽"));
  PickMode(window, 23);  // "从第4字递减[折回]" in the five-character list
  EXPECT_EQ(window.DecodeAcrosticMode(),
            (AcrosticMode{PoemKind::FiveCharacter, 4, MoveDirection::Backward, true, WrapRule::BounceBack}));
  Form(window).SevenCharRadio->click();  // index 23 is "从第3字递减[顺序]" there
  EXPECT_EQ(window.DecodeAcrosticMode(),
            (AcrosticMode{PoemKind::SevenCharacter, 3, MoveDirection::Backward, true, WrapRule::WrapAround}));
}

// Title lengths at the limits of the moving modes, and the fixed last position.
TEST(ModeListTest, RhymeOptionRule) {
  const struct {
    bool five;
    int mode;
    int hanzi;
    const char* extra;  // appended after the hanzi
    bool offered;
  } cases[] = {
      {true, 5, 9, "", true},                                 // "从第1字递增[顺序]"
      {true, 5, 10, "", false},  {true, 5, 9, "a", true},     // 19 bytes count as 9 characters
      {true, 7, 1, "", true},                                 // a moving mode with a short title
      {false, 7, 13, "", true},                               // "从第1字递增[顺序]"
      {false, 7, 14, "", false}, {false, 34, 14, "", false},  // "从第7字递减[折回]"
      {true, 4, 1, "", false},                                // "每句第5字": the rhyming character itself
      {true, 4, 0, "", false},   {false, 4, 20, "", true},    // "每句第5字" of seven characters
      {false, 6, 2, "", false},                               // "每句第7字"
      {true, 2, 30, "", true},                                // a fixed position offers it at any length
  };
  for (const auto& c : cases) {
    FreshSettings();
    MainWindow window;
    if (!c.five) Form(window).SevenCharRadio->click();
    PickMode(window, c.mode);
    SetTextBoxText(Form(window).TitleBox, QString(c.hanzi, QChar(u'爱')) + QString::fromLatin1(c.extra));
    EXPECT_EQ(!Form(window).RhymeCheck->isHidden(), c.offered)
        << c.five << " mode " << c.mode << " title " << c.hanzi << c.extra;
  }
}

TEST(ModeListTest, HidingTheRhymeOptionKeepsItsCheck) {
  for (const bool checked : {true, false}) {
    FreshSettings();
    MainWindow window;
    Form(window).RhymeCheck->setChecked(checked);
    PickMode(window, 4);  // "每句第5字"
    ASSERT_TRUE(Form(window).RhymeCheck->isHidden());
    EXPECT_EQ(Form(window).RhymeCheck->isChecked(), checked);
    PickMode(window, 0);
    EXPECT_FALSE(Form(window).RhymeCheck->isHidden());
    EXPECT_EQ(Form(window).RhymeCheck->isChecked(), checked);
    // Hidden by the title, shown again by the title.
    PickMode(window, 5);
    SetTextBoxText(Form(window).TitleBox, QString(10, QChar(u'春')));
    ASSERT_TRUE(Form(window).RhymeCheck->isHidden());
    SetTextBoxText(Form(window).TitleBox, QString(9, QChar(u'春')));
    EXPECT_FALSE(Form(window).RhymeCheck->isHidden());
    EXPECT_EQ(Form(window).RhymeCheck->isChecked(), checked);
  }
}

TEST(ModeListTest, StoredIndexMeansAnotherModeInTheOtherList) {
  FreshSettings({{kModeIndexKey, QStringLiteral("7")}});
  MainWindow window;
  EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("从第3字递增[顺序]"));
  Form(window).SevenCharRadio->click();
  EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("从第1字递增[顺序]"));
}

// An index beyond the five-character list shows the first mode and stays
// stored; one that no list holds is mended to the first mode at start-up.
TEST(ModeListTest, IndexOutsideTheListShowsTheFirstMode) {
  const struct {
    const char* stored;
    int afterStart;
    int afterClose;
  } cases[] = {{"30", 30, 30}, {"25", 25, 25}, {"34", 34, 34}, {"999", 0, 0}, {"-5", 0, 0}, {"35", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    FreshSettings({{kModeIndexKey, QString::fromLatin1(c.stored)}});
    {
      MainWindow window;
      EXPECT_EQ(Form(window).ModeCombo->count(), 25);
      EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 0);
      EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("每句第1字"));
      EXPECT_EQ(ReadIntSetting(kModeIndexKey, -1), c.afterStart);
      EXPECT_FALSE(Form(window).RhymeCheck->isHidden());
    }
    EXPECT_EQ(ReadIntSetting(kModeIndexKey, -1), c.afterClose);
  }
}

// Switching the kind keeps the stored index: a click on a kind radio writes
// nothing, and the index comes back with the list that holds it.
TEST(ModeListTest, SwitchingTheKindKeepsTheStoredIndex) {
  FreshSettings({{kFiveCharKey, QStringLiteral("假")}, {kModeIndexKey, QStringLiteral("34")}});
  {
    MainWindow window;
    ASSERT_EQ(Form(window).ModeCombo->currentIndex(), 34);
    Form(window).FiveCharRadio->click();
    EXPECT_EQ(ReadSetting(kModeIndexKey, QString()), QStringLiteral("34"));
    EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 0);
    EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("每句第1字"));
    Form(window).SevenCharRadio->click();
    EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 34);
    EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("从第7字递减[折回]"));
    // Closing while the five-character list shows the first mode keeps 34.
    Form(window).FiveCharRadio->click();
  }
  EXPECT_EQ(ReadSetting(kModeIndexKey, QString()), QStringLiteral("34"));

  // A pick in the shorter list is stored at once and at closing.
  {
    MainWindow window;
    EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 0);
    PickMode(window, 0);
    EXPECT_EQ(ReadSetting(kModeIndexKey, QString()), QStringLiteral("0"));
    Form(window).SevenCharRadio->click();
    EXPECT_EQ(Form(window).ModeCombo->currentIndex(), 0);
    Form(window).FiveCharRadio->click();
    PickMode(window, 3);
  }
  EXPECT_EQ(ReadSetting(kModeIndexKey, QString()), QStringLiteral("3"));
}

TEST(ModeListTest, KindRadiosUpdateTheRhymeOption) {
  FreshSettings({{kModeIndexKey, QStringLiteral("6")}});
  MainWindow window;  // "从第2字递增[顺序]" of five characters
  SetTextBoxText(Form(window).TitleBox, QString(10, QChar(u'月')));
  ASSERT_TRUE(Form(window).RhymeCheck->isHidden());
  Form(window).SevenCharRadio->click();  // "每句第7字": the last character
  EXPECT_EQ(Form(window).ModeCombo->currentText(), QStringLiteral("每句第7字"));
  EXPECT_TRUE(Form(window).RhymeCheck->isHidden());
  WriteSetting(kModeIndexKey, QStringLiteral("5"));
  Form(window).FiveCharRadio->click();  // "从第1字递增[顺序]", ten characters
  EXPECT_TRUE(Form(window).RhymeCheck->isHidden());
  Form(window).SevenCharRadio->click();  // "每句第6字"
  EXPECT_FALSE(Form(window).RhymeCheck->isHidden());
}

}  // namespace
}  // namespace lunavex
