/*
 * Tests card file names built from the date and a day counter stored in the settings file.
 * NextCardFileName reads the stored date and counter, restarts at 1 on any other date, writes both
 * back, and reports whether they were stored. The fixture points the settings at a fresh scratch
 * file and resets the globals afterwards, so no test sees another's counter.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "cards/card_file_name.h"
#include "common/scratch.h"
#include "core/globals.h"
#include "core/settings_file.h"

namespace lunavex {
namespace {

class CardFileNameTest : public testing::Test {
 protected:
  CardFileNameTest() {
    // Starts from default globals so settings left by an earlier test cannot leak in.
    Globals() = ProgramGlobals();
    Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");
    Globals().SettingsFilePath = testing_support::NewScratchFolder("names") + "/Korvelsoft.p";
  }
  ~CardFileNameTest() override { Globals() = ProgramGlobals(); }
};

const QDateTime kJuly31(QDate(2017, 7, 31), QTime(9, 5, 3));

TEST(FormatDateText, ThreeForms) {
  // The flags pick the form: second true adds the time, third true gives the dashed date, and both
  // false give the bare date.
  EXPECT_EQ(FormatDateText(kJuly31, false, true), QStringLiteral("2017-07-31"));
  EXPECT_EQ(FormatDateText(kJuly31, true, false), QStringLiteral("20170731090503"));
  EXPECT_EQ(FormatDateText(kJuly31, false, false), QStringLiteral("20170731"));
  EXPECT_EQ(CardCounterDateText(kJuly31.date()), QStringLiteral("2017年7月31日"));
}

TEST_F(CardFileNameTest, CounterRunsWithinADayAndRestartsOnAnotherDate) {
  EXPECT_EQ(NextCardFileName(kJuly31).Part, QStringLiteral("2017_07_31_1"));
  EXPECT_EQ(NextCardFileName(kJuly31).Part, QStringLiteral("2017_07_31_2"));
  const CardFileName third = NextCardFileName(kJuly31.addSecs(3600));
  EXPECT_EQ(third.Part, QStringLiteral("2017_07_31_3"));
  EXPECT_TRUE(third.Stored);
  EXPECT_EQ(ProposedCardFileName(third.Part), QStringLiteral("藏头诗_2017_07_31_3"));
  EXPECT_EQ(ReadSetting(QStringLiteral("图片保存日期"), QString()), QStringLiteral("2017年7月31日"));
  EXPECT_EQ(ReadSetting(QStringLiteral("后缀编号"), QString()), QStringLiteral("3"));

  // The next day starts again at 1, and the stored date becomes that day.
  EXPECT_EQ(NextCardFileName(kJuly31.addDays(1)).Part, QStringLiteral("2017_08_01_1"));
  // A clock set back restarts the counter too.
  EXPECT_EQ(NextCardFileName(kJuly31).Part, QStringLiteral("2017_07_31_1"));
}

TEST_F(CardFileNameTest, StoredCounterTextIsReadAsANumber) {
  ASSERT_TRUE(WriteSetting(QStringLiteral("图片保存日期"), QStringLiteral("2017年7月31日")));
  ASSERT_TRUE(WriteSetting(QStringLiteral("后缀编号"), QStringLiteral("7.9")));
  // 7.9 counts as 7, so the next number is 8.
  EXPECT_EQ(NextCardFileName(kJuly31).Part, QStringLiteral("2017_07_31_8"));
}

TEST_F(CardFileNameTest, CounterStaysWithinOneToTheLargestInt) {
  struct Case {
    const char* stored;
    const char* part;
  };
  // 2147483646 steps to the largest int. At the largest int, past it, at zero or below, the
  // counter goes back to 1.
  for (const Case& c : {Case{"2147483646", "2017_07_31_2147483647"}, Case{"2147483647", "2017_07_31_1"},
                        Case{"99999999999", "2017_07_31_1"}, Case{"-5", "2017_07_31_1"}, Case{"0", "2017_07_31_1"}}) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(WriteSetting(QStringLiteral("图片保存日期"), QStringLiteral("2017年7月31日")));
    ASSERT_TRUE(WriteSetting(QStringLiteral("后缀编号"), QString::fromLatin1(c.stored)));
    const CardFileName name = NextCardFileName(kJuly31);
    EXPECT_EQ(name.Part, QString::fromLatin1(c.part));
    // After each call the stored counter equals the number at the end of the name.
    EXPECT_EQ(ReadSetting(QStringLiteral("后缀编号"), QString()), name.Part.section(u'_', 3));
  }
}

TEST_F(CardFileNameTest, UnwritableSettingsAreReported) {
  Globals().SettingsFilePath = testing_support::NewScratchFolder("ro") + "/missing/Korvelsoft.p";
  // The settings folder does not exist, so the write fails: Stored is false, but a name is still
  // given.
  const CardFileName name = NextCardFileName(kJuly31);
  EXPECT_FALSE(name.Stored);
  EXPECT_EQ(name.Part, QStringLiteral("2017_07_31_1"));
}

TEST(IsFullPath, AbsolutePathsOnly) {
  EXPECT_TRUE(IsFullPath(QStringLiteral("/home/u/藏头诗_2017_07_31_1.jpg")));
  EXPECT_FALSE(IsFullPath(QStringLiteral("藏头诗_2017_07_31_1")));
  EXPECT_FALSE(IsFullPath(QString()));
}

}  // namespace
}  // namespace lunavex
