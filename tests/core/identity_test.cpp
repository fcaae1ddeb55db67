#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include "common/scoped_env.h"
#include "common/scratch.h"
#include "common/small_disk.h"
#include "core/globals.h"
#include "core/identity.h"
#include "core/settings_file.h"

namespace {

using namespace lunavex;
using testing_support::ScopedEnv;

const QByteArray kNoticeBytes = QByteArray::fromHex(
    "b1bec4bfc2bcceaacafdbeddb1a3b4e6c4bfc2bc2cd3c3bba7c7ebcef0cad6b6afd0deb8c4bbf2c9beb3fdb1bec4bfc2bccfc2c8ce"
    "bacecec4bcfe2cd2d4c3e2cfe0d3a6b5c4c8edbcfed4cbd0d0b3f6b4ed0d0a");

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

void PutFileAt(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
}

// Each test gets its own home, data and config folders.
class IdentityTest : public ::testing::Test {
 protected:
  IdentityTest() { Globals() = ProgramGlobals(); }
  ~IdentityTest() override { Globals() = ProgramGlobals(); }

  QString root_ = testing_support::NewScratchFolder("id");
  QString home_ = root_ + "/home/";
  QString data_ = root_ + "/data/";
  QString config_ = root_ + "/config/";
  bool made_ = QDir().mkpath(home_) && QDir().mkpath(config_);
  ScopedEnv homeEnv_{"HOME", home_.toUtf8()};
  ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.toUtf8()};
  ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.toUtf8()};
  const QString name_ = QStringLiteral("Lunavex藏头诗生成器");
};

TEST_F(IdentityTest, WritablePreferredRootHoldsSettingsAndData) {
  ASSERT_TRUE(made_);
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(Globals().SettingsFilePath, data_ + "Korvel/Korvelsoft.p");
  EXPECT_EQ(Globals().VersionText, "10.0");
  EXPECT_EQ(GetDataRoot(), data_ + "Korvel/");
  EXPECT_EQ(ReadBytes(data_ + QStringLiteral("Korvel/用户注意.txt")), kNoticeBytes);
  const DataFolderResult made = CreateDataFolder();
  ASSERT_TRUE(made.Usable);
  EXPECT_FALSE(made.MovedToFallback);
  EXPECT_EQ(Globals().DataFolder, data_ + QStringLiteral("Korvel/Lunavex藏头诗生成器/"));
  EXPECT_TRUE(QFileInfo(Globals().DataFolder).isDir());
}

// Each start probes the root; a notice already there with its text is left
// as it is (a replacement would sync the disk every start), one with other
// bytes is written again.
TEST_F(IdentityTest, ANoticeInPlaceIsKeptAndAChangedOneIsWrittenAgain) {
  ASSERT_TRUE(made_);
  const QString notice = data_ + QStringLiteral("Korvel/用户注意.txt");
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  ASSERT_TRUE(CreateDataFolder().Usable);
  ASSERT_EQ(ReadBytes(notice), kNoticeBytes);
  const ino_t first = InodeOf(notice);  // a replacement is a new file

  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(Globals().SettingsFilePath, data_ + "Korvel/Korvelsoft.p");
  ASSERT_TRUE(CreateDataFolder().Usable);
  EXPECT_EQ(InodeOf(notice), first);
  EXPECT_TRUE(QDir(data_ + "Korvel").entryList({".probe-*"}, QDir::Hidden | QDir::Files).isEmpty());

  {
    QFile file(notice);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("changed");
  }
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(ReadBytes(notice), kNoticeBytes);
}

TEST_F(IdentityTest, UnwritablePreferredRootFallsBackToSystemFolderAndHome) {
  ASSERT_TRUE(made_);
  ASSERT_TRUE(QDir().mkpath(data_));
  PutFileAt(data_ + "Korvel");  // a file where the folder should be: it cannot be created
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(Globals().SettingsFilePath, config_ + "Quorbane.txt");
  EXPECT_EQ(GetFallbackDataRoot(), home_ + QStringLiteral("韵诗/"));
  EXPECT_EQ(GetDataRoot(), home_ + QStringLiteral("韵诗/"));
  const DataFolderResult made = CreateDataFolder();
  ASSERT_TRUE(made.Usable);
  EXPECT_TRUE(made.MovedToFallback);
  EXPECT_EQ(Globals().DataFolder, home_ + QStringLiteral("韵诗/Lunavex藏头诗生成器/"));
  EXPECT_TRUE(QFileInfo(Globals().DataFolder).isDir());
  // The next start finds the data there: nothing new to tell.
  const DataFolderResult again = CreateDataFolder();
  EXPECT_TRUE(again.Usable);
  EXPECT_FALSE(again.MovedToFallback);
}

// The notice file cannot be written (here: a folder stands in its place), but
// the preferred root holds the user's settings and data, which can be read
// and written: the program stays with them.
TEST_F(IdentityTest, PreferredRootWithTheUsersFilesIsKeptWhenOnlyTheNoticeFails) {
  ASSERT_TRUE(made_);
  const QString korvel = data_ + "Korvel/";
  ASSERT_TRUE(QDir().mkpath(korvel + QStringLiteral("用户注意.txt")));
  ASSERT_TRUE(QDir().mkpath(korvel + name_));
  PutFileAt(korvel + "Korvelsoft.p");
  PutFileAt(korvel + name_ + QStringLiteral("/自定义数据.db"));
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(Globals().SettingsFilePath, korvel + "Korvelsoft.p");
  EXPECT_EQ(GetDataRoot(), korvel);
  const DataFolderResult made = CreateDataFolder();
  EXPECT_TRUE(made.Usable);
  EXPECT_FALSE(made.MovedToFallback);
  EXPECT_EQ(Globals().DataFolder, korvel + name_ + u'/');
}

// Without the user's files there, or with one that cannot be opened for
// writing, the program falls back as before and says so.
TEST_F(IdentityTest, PreferredRootWithoutUsableFilesFallsBack) {
  ASSERT_TRUE(made_);
  const QString korvel = data_ + "Korvel/";
  ASSERT_TRUE(QDir().mkpath(korvel + QStringLiteral("用户注意.txt")));
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  EXPECT_EQ(Globals().SettingsFilePath, config_ + "Quorbane.txt");
  EXPECT_EQ(GetDataRoot(), home_ + QStringLiteral("韵诗/"));

  // A settings "file" that is a folder cannot be opened for writing.
  ASSERT_TRUE(QDir().mkpath(korvel + "Korvelsoft.p"));
  EXPECT_EQ(GetDataRoot(), home_ + QStringLiteral("韵诗/"));
  EXPECT_TRUE(CreateDataFolder().MovedToFallback);
}

// FIFOs in the notice's or the settings file's place are refused at once,
// never waited on, and count as files that cannot be written.
TEST_F(IdentityTest, FifosInThePreferredRootAreRefusedAtOnce) {
  ASSERT_TRUE(made_);
  const QString korvel = data_ + "Korvel/";
  ASSERT_TRUE(QDir().mkpath(korvel));
  const QString notice = korvel + QStringLiteral("用户注意.txt");
  ASSERT_TRUE(testing_support::MakeFifo(notice));
  for (const bool settingsFifo : {false, true}) {
    SCOPED_TRACE(settingsFifo ? "settings file is a FIFO too" : "notice only");
    if (settingsFifo) ASSERT_TRUE(testing_support::MakeFifo(korvel + "Korvelsoft.p"));
    QString root;
    EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(notice, [&] {
      SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
      root = GetDataRoot();
    }));
    EXPECT_EQ(Globals().SettingsFilePath, config_ + "Quorbane.txt");
    EXPECT_EQ(root, home_ + QStringLiteral("韵诗/"));
    EXPECT_FALSE(QFileInfo(notice).isFile());
  }
}

TEST_F(IdentityTest, FallbackSettingsAreKeptWhenTheConfigFolderIsMissing) {
  ASSERT_TRUE(made_);
  ASSERT_TRUE(QDir().mkpath(data_));
  PutFileAt(data_ + "Korvel");
  ASSERT_TRUE(QDir(config_).removeRecursively());  // a fresh home has no config folder yet
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  ASSERT_EQ(Globals().SettingsFilePath, config_ + "Quorbane.txt");
  ASSERT_TRUE(WriteSetting(QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
  EXPECT_EQ(ReadSetting(QStringLiteral("藏头标题"), QString()), QStringLiteral("我爱小丽"));
}

TEST_F(IdentityTest, NoDataFolderAtAllIsReported) {
  ASSERT_TRUE(made_);
  ASSERT_TRUE(QDir().mkpath(data_));
  PutFileAt(data_ + "Korvel");
  PutFileAt(home_ + QStringLiteral("韵诗"));
  Globals().SoftwareName = name_;
  EXPECT_FALSE(CreateDataFolder().Usable);
}

// The data folder under a writable preferred root holds the user's files
// but cannot be written (here: it lies on a read-only disk). The data go to
// the fallback root, as for an unwritable root; where that is no place
// either, the folder that cannot be written is named.
TEST_F(IdentityTest, AnUnwritableDataFolderFallsBack) {
  ASSERT_TRUE(made_);
  testing_support::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
  PutFileAt(disk.Path() + QStringLiteral("/藏头诗数据库.db"));
  PutFileAt(disk.Path() + QStringLiteral("/自定义数据.db"));
  ASSERT_TRUE(disk.MakeReadOnly());
  const QString korvel = data_ + "Korvel/";
  ASSERT_TRUE(QDir().mkpath(korvel));
  ASSERT_TRUE(QFile::link(disk.Path(), korvel + name_));
  const QString unwritable = korvel + name_ + u'/';
  const QString fallback = home_ + QStringLiteral("韵诗/");
  for (const bool fallbackBlocked : {false, true}) {
    SCOPED_TRACE(fallbackBlocked ? "no fallback either" : "fallback");
    if (fallbackBlocked) {
      ASSERT_TRUE(QDir(fallback).removeRecursively());
      PutFileAt(home_ + QStringLiteral("韵诗"));
    }
    SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
    EXPECT_EQ(Globals().SettingsFilePath, korvel + "Korvelsoft.p");  // the root itself can be written
    const DataFolderResult made = CreateDataFolder();
    EXPECT_EQ(made.Usable, !fallbackBlocked);
    EXPECT_EQ(made.MovedToFallback, !fallbackBlocked);
    EXPECT_EQ(made.Unwritable, unwritable);
    if (!fallbackBlocked) {
      EXPECT_EQ(Globals().DataFolder, fallback + name_ + u'/');
      EXPECT_TRUE(QFileInfo(Globals().DataFolder).isDir());
    }
  }
}

// A data folder that cannot be created is not one that cannot be written.
TEST_F(IdentityTest, ADataFolderThatCannotBeMadeNamesNoUnwritableFolder) {
  ASSERT_TRUE(made_);
  ASSERT_TRUE(QDir().mkpath(data_ + "Korvel"));
  PutFileAt(data_ + "Korvel/" + name_);  // a file where the data folder should be
  SetSoftwareIdentity(name_, SettingsPlace::PreferredRoot, QStringLiteral("10.0"), "");
  const DataFolderResult made = CreateDataFolder();
  EXPECT_FALSE(made.Usable);
  EXPECT_TRUE(made.Unwritable.isEmpty()) << made.Unwritable.toStdString();
}

TEST_F(IdentityTest, SettingsModeTwoAndMissingVersion) {
  SetSoftwareIdentity(name_, SettingsPlace::SystemFolder, std::nullopt, "/x/poems.db");
  EXPECT_EQ(Globals().SettingsFilePath, config_ + "Quorbane.txt");
  EXPECT_EQ(Globals().VersionText, "1.0");
  EXPECT_EQ(Globals().PoemDatabasePath, "/x/poems.db");
  EXPECT_EQ(CaptionText(), QStringLiteral("Lunavex藏头诗生成器 v1.0"));
}

TEST_F(IdentityTest, NoticeReplacesEarlierContent) {
  const QString folder = root_ + "/notice";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile old(folder + QStringLiteral("/用户注意.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(500, 'z'));
  old.close();
  ASSERT_TRUE(WriteDataFolderNotice(folder));
  EXPECT_EQ(ReadBytes(folder + QStringLiteral("/用户注意.txt")), kNoticeBytes);
  EXPECT_FALSE(WriteDataFolderNotice(root_ + "/no/such/folder"));
}

TEST_F(IdentityTest, CaptionIsNameAndVersionOrNothingWithoutName) {
  EXPECT_EQ(CaptionText(), std::nullopt);
  Globals().SoftwareName = name_;
  Globals().VersionText = "10.0";
  EXPECT_EQ(CaptionText(), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
}

}  // namespace
