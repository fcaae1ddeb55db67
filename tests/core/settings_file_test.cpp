#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/globals.h"
#include "common/scratch.h"
#include "platform/gbk.h"

namespace {

using namespace lunavex;

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() {
    Globals() = ProgramGlobals();
    Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");
    Globals().SettingsFilePath = testing_support::NewScratchFolder("settings") + "/Korvelsoft.p";
  }
  ~SettingsFileTest() override { Globals() = ProgramGlobals(); }

  void WriteFile(const QString& text) {
    QFile file(Globals().SettingsFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gbk::Encode(text));
  }
};

TEST(IsTrueTextTest, OnlyTheExactTextIsTrue) {
  EXPECT_TRUE(IsTrueText(QStringLiteral("真")));
  for (const QString& text : {QString(), QStringLiteral("假"), QStringLiteral(" 真"), QStringLiteral("真真"),
                              QStringLiteral("true"), QStringLiteral("1")}) {
    EXPECT_FALSE(IsTrueText(text)) << text.toStdString();
  }
}

TEST_F(SettingsFileTest, MissingFileGivesEveryDefault) {
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QStringLiteral("缺省")), QStringLiteral("缺省"));
  EXPECT_TRUE(ReadBoolSetting(QStringLiteral("诗词押韵"), true));
  EXPECT_FALSE(ReadBoolSetting(QStringLiteral("谐音模式"), false));
  EXPECT_EQ(ReadIntSetting(QStringLiteral("藏头方式"), 0), 0);
}

TEST_F(SettingsFileTest, ValuesRoundTripInTheSoftwareSection) {
  ASSERT_TRUE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
  ASSERT_TRUE(WriteBoolSetting(QStringLiteral("诗词类型"), false));
  ASSERT_TRUE(WriteIntSetting(QStringLiteral("藏头方式"), -1));
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), ""), QStringLiteral("我爱小丽"));
  EXPECT_FALSE(ReadBoolSetting(QStringLiteral("诗词类型"), true));
  EXPECT_EQ(ReadIntSetting(QStringLiteral("藏头方式"), 0), -1);
  QFile file(Globals().SettingsFilePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n诗词类型=假\r\n藏头方式=-1\r\n")));
}

TEST_F(SettingsFileTest, StoredTextsReadAsBooleansAndNumbers) {
  WriteFile(QStringLiteral("[Lunavex藏头诗生成器]\r\nb1=真\r\nb2=yes\r\nb3=\r\n"
                           "n1=12\r\nn2=3.9\r\nn3=-3.7\r\nn4=abc\r\nn5=12abc\r\nn6=\r\nn7=99999999999\r\nn8=inf\r\n"));
  EXPECT_TRUE(ReadBoolSetting("b1", false));
  EXPECT_FALSE(ReadBoolSetting("b2", true));
  EXPECT_FALSE(ReadBoolSetting("b3", true));  // present but empty: not "真"
  const struct {
    const char* key;
    int expected;
  } numbers[] = {{"n1", 12}, {"n2", 3}, {"n3", -3}, {"n4", 7}, {"n5", 7}, {"n6", 7}, {"n7", 7}, {"n8", 7}};
  for (const auto& n : numbers) EXPECT_EQ(ReadIntSetting(n.key, 7), n.expected) << n.key;
}

TEST_F(SettingsFileTest, OtherSectionsAreNotRead) {
  WriteFile(QStringLiteral("[其他软件]\r\nk=外\r\n"));
  EXPECT_EQ(ReadSetting("k", QStringLiteral("默认")), QStringLiteral("默认"));
}

TEST_F(SettingsFileTest, WithoutAPlaceNothingIsKept) {
  Globals().SettingsFilePath.clear();
  EXPECT_FALSE(WriteSetting("k", "v"));
  EXPECT_EQ(ReadSetting("k", "d"), "d");
}

}  // namespace
