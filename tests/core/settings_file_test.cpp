#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>

#include "common/folder_watch.h"
#include "common/outside_link.h"
#include "common/scratch.h"
#include "common/small_disk.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"
#include "platform/ini.h"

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
  EXPECT_EQ(
      file.readAll(),
      gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n诗词类型=假\r\n藏头方式=-1\r\n")));
}

TEST_F(SettingsFileTest, StoredTextsReadAsBooleansAndNumbers) {
  WriteFile(
      QStringLiteral("[Lunavex藏头诗生成器]\r\nb1=真\r\nb2=yes\r\nb3=\r\n"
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

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What quitting writes, each value longer than the one in the file.
void WriteTheMainKeysOnQuit() {
  EXPECT_FALSE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("张小静我爱你王涛生日快乐")));
  EXPECT_FALSE(WriteBoolSetting(QStringLiteral("诗词类型"), false));
  EXPECT_FALSE(WriteIntSetting(QStringLiteral("藏头方式"), 12345));
  EXPECT_FALSE(WriteBoolSetting(QStringLiteral("谐音模式"), true));
  EXPECT_FALSE(WriteBoolSetting(QStringLiteral("诗词押韵"), false));
}

const QString kStoredSettings = QStringLiteral(
    "[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n诗词类型=真\r\n藏头方式=3\r\n谐音模式=假\r\n诗词押韵=真\r\n");

// A disk with room for no byte, or for one line only, through the seam.
TEST_F(SettingsFileTest, AFailedWriteKeepsTheFileByteForByte) {
  WriteFile(kStoredSettings);
  const QByteArray before = FileBytes(Globals().SettingsFilePath);
  for (const FileWriteFault::Step step : {FileWriteFault::Write, FileWriteFault::Sync, FileWriteFault::Close}) {
    for (const qint64 room : {qint64(0), qint64(24)}) {
      ScopedFileWriteFault fault({step, 28, room, {}});
      WriteTheMainKeysOnQuit();
      EXPECT_EQ(fault.Failures(), 5);
      EXPECT_EQ(FileBytes(Globals().SettingsFilePath), before);
    }
  }
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), ""), QStringLiteral("我爱小丽"));
  EXPECT_EQ(ReadIntSetting(QStringLiteral("藏头方式"), 0), 3);
}

// The same on a real full disk, where a tmpfs can be mounted.
TEST_F(SettingsFileTest, AFullDiskKeepsTheFileByteForByte) {
  testing_support::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
  Globals().SettingsFilePath = disk.Path() + "/Korvelsoft.p";
  WriteFile(kStoredSettings);
  const QByteArray before = FileBytes(Globals().SettingsFilePath);
  ASSERT_EQ(before, gbk::Encode(kStoredSettings));
  ASSERT_TRUE(disk.Fill());
  WriteTheMainKeysOnQuit();
  EXPECT_EQ(FileBytes(Globals().SettingsFilePath), before);
  disk.Free();
  EXPECT_TRUE(WriteBoolSetting(QStringLiteral("诗词押韵"), false));
  EXPECT_FALSE(ReadBoolSetting(QStringLiteral("诗词押韵"), true));
}

using Keys = QList<std::pair<QString, QString>>;

// The main keys as quitting saves them; one title has no GBK form.
const Keys kQuitKeys = {{QStringLiteral("藏头标题"), QStringLiteral("张小静我爱你")},
                        {QStringLiteral("诗词类型"), QStringLiteral("假")},
                        {QStringLiteral("藏头方式"), QStringLiteral("30")},
                        {QStringLiteral("谐音模式"), QStringLiteral("真")},
                        {QStringLiteral("诗词押韵"), QStringLiteral("假")}};
const Keys kQuitKeysWithARefusedTitle = [] {
  Keys keys = kQuitKeys;
  keys[0].second = QStringLiteral("王涛😀");
  return keys;
}();

void PutFile(const QString& path, const std::optional<QByteArray>& bytes) {
  QFile::remove(path);
  if (!bytes) return;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(*bytes), bytes->size());
}

// The settings files a save may meet, as bytes on the disk.
struct StartingFile {
  const char* name;
  std::optional<QByteArray> bytes;  // none: no file
};

const StartingFile kStartingFiles[] = {
    {"missing", std::nullopt},
    {"empty", QByteArray()},
    {"other sections only", gbk::Encode(QStringLiteral("[其他软件]\r\n藏头标题=外\r\n[又一个]\r\nk=v\r\n"))},
    {"the keys in another order, a section after",
     gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n诗词押韵=真\r\nContentHostUrl=http://127.0.0.1:9\r\n"
                                "藏头方式=3\r\n藏头标题=旧的\r\n\r\n[其他软件]\r\n诗词类型=外\r\n"))},
    {"odd case and spaces",
     gbk::Encode(QStringLiteral("  [ LUNAVEX藏头诗生成器 ]  \r\n 谐音模式 = 假 \r\n; 注释\r\n"))},
    {"the section twice", gbk::Encode(QStringLiteral("[lunavex藏头诗生成器]\r\nk=1\r\n[Lunavex藏头诗生成器]\r\n"
                                                     "藏头标题=第二节\r\n"))},
    {"LF lines, no line end at the end",
     gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\n诗词类型=真\nk=v\n[其他软件]\nk=外"))},
    {"CRLF and LF mixed, the section last without a line end",
     gbk::Encode(QStringLiteral("[其他软件]\nk=外\r\n[Lunavex藏头诗生成器]\r\n藏头方式=1"))},
};

// A save of several keys leaves the bytes that one write per key leaves (done
// on a copy through the profile write), in one replacement of the file; a
// key that its own write would refuse is left out and named.
TEST_F(SettingsFileTest, WriteSettingsLeavesWhatOneWritePerKeyLeaves) {
  const QString path = Globals().SettingsFilePath;
  const QString name = QFileInfo(path).fileName();
  const QString copy = testing_support::NewScratchFolder("copy") + "/Korvelsoft.p";
  for (const StartingFile& start : kStartingFiles) {
    for (const Keys& keys : {kQuitKeys, kQuitKeysWithARefusedTitle}) {
      SCOPED_TRACE(::testing::Message() << start.name << ", title " << keys[0].second.toStdString());
      PutFile(path, start.bytes);
      PutFile(copy, start.bytes);
      QStringList refused;
      for (const auto& [key, value] : keys) {
        if (!ini::WriteProfileString(copy, Globals().SoftwareName, key, value)) refused << key;
      }
      testing_support::FolderWatch watch(QFileInfo(path).path());
      ASSERT_TRUE(watch.Watching());
      EXPECT_EQ(WriteSettings(keys), refused);
      EXPECT_EQ(watch.MovesTo(name), 1);
      EXPECT_EQ(FileBytes(path), FileBytes(copy));
    }
  }
}

// Where each key's write would fail, every key is named and nothing is
// written: no place, only refused texts, a FIFO in the file's place.
TEST_F(SettingsFileTest, WriteSettingsWithNothingToWriteNamesEveryKey) {
  const Keys refused = {{QStringLiteral("藏头标题"), QStringLiteral("两\n行")}, {QStringLiteral("a=b"), "v"}};
  EXPECT_EQ(WriteSettings(refused), QStringList({QStringLiteral("藏头标题"), QStringLiteral("a=b")}));
  EXPECT_FALSE(QFile::exists(Globals().SettingsFilePath));
  EXPECT_EQ(WriteSettings({}), QStringList());
  EXPECT_FALSE(QFile::exists(Globals().SettingsFilePath));

  const QString path = Globals().SettingsFilePath;
  ASSERT_TRUE(testing_support::MakeFifo(path));
  EXPECT_EQ(WriteSettings(kQuitKeys).size(), kQuitKeys.size());
  EXPECT_FALSE(QFileInfo(path).isFile());

  Globals().SettingsFilePath.clear();
  EXPECT_EQ(WriteSettings(kQuitKeys).size(), kQuitKeys.size());
}

// A disk with room for the first key's write but not for all of them: the
// old file stays byte for byte and every key is named.
TEST_F(SettingsFileTest, AFailedWriteSettingsKeepsTheFileAndNamesEveryKey) {
  const QString path = Globals().SettingsFilePath;
  WriteFile(QStringLiteral("[其他软件]\r\nk=外\r\n"));
  const QByteArray before = FileBytes(path);
  const QString copy = testing_support::NewScratchFolder("copy") + "/Korvelsoft.p";
  PutFile(copy, before);
  ASSERT_TRUE(ini::WriteProfileString(copy, Globals().SoftwareName, kQuitKeys[0].first, kQuitKeys[0].second));
  const qint64 room = FileBytes(copy).size();
  QStringList keys;
  for (const auto& key : kQuitKeys) keys << key.first;

  ScopedFileWriteFault fault({FileWriteFault::Write, 28, room, {}});
  EXPECT_EQ(WriteSettings(kQuitKeys), keys);
  EXPECT_EQ(fault.Failures(), 1);
  EXPECT_EQ(FileBytes(path), before);
}

// A FIFO in the settings file's place is neither waited on nor replaced.
TEST_F(SettingsFileTest, AFifoInTheFilesPlaceReadsAsMissingAndIsNotWritten) {
  const QString path = Globals().SettingsFilePath;
  ASSERT_TRUE(testing_support::MakeFifo(path));
  QString read;
  bool written = true;
  EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(path, [&] {
    read = ReadSetting(QStringLiteral("藏头标题"), QStringLiteral("缺省"));
    written = WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽"));
  }));
  EXPECT_EQ(read, QStringLiteral("缺省"));
  EXPECT_FALSE(written);
  const QFileInfo info(path);
  EXPECT_TRUE(info.exists() && !info.isFile());
}

// Users keep dotfiles as links: the settings file is written through one.
TEST_F(SettingsFileTest, ALinkAsTheSettingsFileIsWrittenThrough) {
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(Globals().SettingsFilePath);
  ASSERT_TRUE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
  EXPECT_TRUE(testing_support::WrittenThroughLink(
      link, link.Bytes + gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n"))));
}

// Within one SettingsReadOnce every read and write opens the file once; the
// writes are in the file at once, and nested scopes share the read.
TEST_F(SettingsFileTest, ASettingsReadOnceOpensTheFileOnce) {
  WriteFile(kStoredSettings);
  const QString name = QFileInfo(Globals().SettingsFilePath).fileName();
  testing_support::FolderWatch watch(QFileInfo(Globals().SettingsFilePath).path());
  ASSERT_TRUE(watch.Watching());
  {
    const SettingsReadOnce readOnce;
    EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), ""), QStringLiteral("我爱小丽"));
    EXPECT_TRUE(ReadBoolSetting(QStringLiteral("诗词类型"), false));
    {
      const SettingsReadOnce inner;
      EXPECT_EQ(ReadIntSetting(QStringLiteral("藏头方式"), 0), 3);
      ASSERT_TRUE(WriteIntSetting(QStringLiteral("藏头方式"), 7));
    }
    EXPECT_EQ(ReadIntSetting(QStringLiteral("藏头方式"), 0), 7);
    ASSERT_TRUE(WriteBoolSetting(QStringLiteral("谐音模式"), true));
    EXPECT_EQ(watch.Opens(name), 1);
    EXPECT_EQ(FileBytes(Globals().SettingsFilePath),
              gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n诗词类型=真\r\n藏头方式=7\r\n"
                                         "谐音模式=真\r\n诗词押韵=真\r\n")));
  }
  // Without one, each read reads the file.
  ReadSetting(QStringLiteral("藏头标题"), "");
  ReadSetting(QStringLiteral("诗词类型"), "");
  EXPECT_EQ(watch.Opens(name), 4);  // one more for FileBytes
}

// A settings file far larger than any the program writes is set aside under
// a name that says so, without a byte of it read; the defaults hold and the
// next write makes a fresh file. One at the bound stays where it is.
TEST_F(SettingsFileTest, AnOversizedSettingsFileIsSetAsideUnread) {
  const struct {
    qint64 Size;
    bool SetAside;
  } cases[] = {{kSettingsFileLimit, false}, {kSettingsFileLimit + 1, true}, {qint64(1) << 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    const QString folder = testing_support::NewScratchFolder("large");
    const QString path = folder + "/Korvelsoft.p";
    Globals().SettingsFilePath = path;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(c.Size));  // sparse: no disk, no memory
    file.close();
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    testing_support::FolderWatch watch(folder);
    ASSERT_TRUE(watch.Watching());

    const QString aside = SetAsideOversizedSettingsFile();
    if (!c.SetAside) {
      EXPECT_EQ(aside, QString());
      EXPECT_EQ(QFileInfo(path).size(), c.Size);
      continue;
    }
    EXPECT_EQ(aside, path + kSetAsideSuffix);
    struct stat moved;
    ASSERT_EQ(::stat(QFile::encodeName(aside).constData(), &moved), 0);
    EXPECT_EQ(moved.st_ino, before.st_ino);  // renamed, not copied
    EXPECT_EQ(moved.st_size, c.Size);
    EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QStringLiteral("缺省")), QStringLiteral("缺省"));
    ASSERT_TRUE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
    EXPECT_EQ(FileBytes(path), gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n")));
    EXPECT_EQ(watch.Opens(QStringLiteral("Korvelsoft.p")), 1);  // FileBytes of the fresh file
    EXPECT_EQ(watch.Opens(QFileInfo(aside).fileName()), 0);
    EXPECT_EQ(SetAsideOversizedSettingsFile(), QString());
  }
}

// A large file that stays in place (it could not be set aside) is still
// neither read nor replaced.
TEST_F(SettingsFileTest, AnOversizedSettingsFileInPlaceIsNeitherReadNorReplaced) {
  const QString path = Globals().SettingsFilePath;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 30));
  file.close();
  testing_support::FolderWatch watch(QFileInfo(path).path());
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QStringLiteral("缺省")), QStringLiteral("缺省"));
  EXPECT_FALSE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
  {
    const SettingsReadOnce readOnce;
    EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QStringLiteral("缺省")), QStringLiteral("缺省"));
  }
  EXPECT_EQ(watch.Reads(QFileInfo(path).fileName()), 0);
  EXPECT_EQ(QFileInfo(path).size(), qint64(1) << 30);
}

}  // namespace
