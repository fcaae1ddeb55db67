/*
 * Checks that WriteUpdaterHandoff adds or replaces a GBK-encoded hand-off section holding the
 * window title, save folder and remote file beside an existing settings section, and that
 * ReadUpdaterHandoff gives the three values back. Each test works on a file in a fresh scratch
 * folder and compares bytes against gbk::Encode of the expected text with CRLF line ends. The
 * failure tests expect false for a folder that does not exist, for a value that cannot be encoded
 * and for one that carries a line break. They also expect an injected write, sync or close fault
 * to leave the earlier bytes unchanged.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "common/scratch.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "update/handoff.h"

namespace lunavex {
namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as a marker text, so a byte comparison against expected
  // content fails visibly instead of matching an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The hand-off most tests use; the first test expects its three values under the keys in this same
// order.
const UpdaterHandoff kHandoff{QStringLiteral("Lunavex藏头诗生成器"), QStringLiteral("/opt/lunavex/bin/"),
                              QStringLiteral("https://dl.lunavex.example/poem-10.01.tar.gz")};

TEST(HandoffTest, SectionBesideTheSettingsWithItsKeysInOrder) {
  const QString path = testing_support::NewScratchFolder("handoff") + "/Quorbane.txt";
  ASSERT_TRUE(ini::WriteProfileString(path, QStringLiteral("Lunavex藏头诗生成器"), QStringLiteral("标题"),
                                      QStringLiteral("我爱小丽")));
  ASSERT_TRUE(WriteUpdaterHandoff(path, kHandoff));
  // The earlier section stays first and unchanged, and the hand-off section follows it, with every
  // line ending in CRLF.
  EXPECT_EQ(ReadBytes(path), gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n标题=我爱小丽\r\n"
                                                        "[软件升级]\r\n"
                                                        "窗口标题=Lunavex藏头诗生成器\r\n"
                                                        "文件保存=/opt/lunavex/bin/\r\n"
                                                        "远程文件=https://dl.lunavex.example/poem-10.01.tar.gz\r\n")));
  EXPECT_EQ(ini::ReadProfileString(path, QStringLiteral("Lunavex藏头诗生成器"), QStringLiteral("标题"), ""),
            QStringLiteral("我爱小丽"));
}

TEST(HandoffTest, SecondHandOffReplacesTheValuesAndReadsBack) {
  const QString path = testing_support::NewScratchFolder("handoff") + "/Quorbane.txt";
  ASSERT_TRUE(WriteUpdaterHandoff(path, {"old", "/old/", "https://old.example/a"}));
  ASSERT_TRUE(WriteUpdaterHandoff(path, kHandoff));
  // Counting the encoded section header shows that the second write replaced the section instead
  // of adding another one.
  EXPECT_EQ(ReadBytes(path).count(gbk::Encode(QStringLiteral("[软件升级]"))), 1);
  const UpdaterHandoff read = ReadUpdaterHandoff(path);
  EXPECT_EQ(read.WindowTitle, kHandoff.WindowTitle);
  EXPECT_EQ(read.SaveFolder, kHandoff.SaveFolder);
  EXPECT_EQ(read.RemoteFile, kHandoff.RemoteFile);
}

TEST(HandoffTest, UnwritableFileIsReported) {
  const QString folder = testing_support::NewScratchFolder("handoff");
  EXPECT_FALSE(WriteUpdaterHandoff(folder + "/no/such/folder/Quorbane.txt", kHandoff));
  // A value the GBK file cannot hold is refused before any key is written.
  for (const UpdaterHandoff& bad : {UpdaterHandoff{"x", "/x/", QStringLiteral("https://한.example/")},
                                    UpdaterHandoff{"x", "/x/", "https://a.example/\r\n[软件升级]"}}) {
    EXPECT_FALSE(WriteUpdaterHandoff(folder + "/Quorbane.txt", bad));
    // The file must not even be created, so the value check comes before anything touches the
    // disk.
    EXPECT_FALSE(QFile::exists(folder + "/Quorbane.txt"));
  }
}

// A hand-off that does not reach the disk leaves the file as it was: no
// half section for the updater to read.
TEST(HandoffTest, AFailedWriteLeavesTheFileAsItWas) {
  const QString path = testing_support::NewScratchFolder("handoff") + "/Quorbane.txt";
  ASSERT_TRUE(ini::WriteProfileString(path, QStringLiteral("Lunavex藏头诗生成器"), QStringLiteral("标题"),
                                      QStringLiteral("我爱小丽")));
  // The settings section is written and its bytes saved first, so each fault case compares against
  // the same text.
  const QByteArray before = ReadBytes(path);
  for (const FileWriteFault::Step step : {FileWriteFault::Write, FileWriteFault::Sync, FileWriteFault::Close}) {
    ScopedFileWriteFault fault({step, 28, 40, {}});
    EXPECT_FALSE(WriteUpdaterHandoff(path, kHandoff));
    EXPECT_EQ(fault.Failures(), 1);  // one write for the three keys
    EXPECT_EQ(ReadBytes(path), before);
  }
  // After all three faults the file still has no hand-off section, so reading it gives an empty
  // remote file.
  EXPECT_TRUE(ReadUpdaterHandoff(path).RemoteFile.isEmpty());
}

TEST(HandoffTest, MissingFileReadsEmpty) {
  const UpdaterHandoff read = ReadUpdaterHandoff(testing_support::NewScratchFolder("handoff") + "/none.txt");
  EXPECT_TRUE(read.WindowTitle.isEmpty() && read.SaveFolder.isEmpty() && read.RemoteFile.isEmpty());
}

}  // namespace
}  // namespace lunavex
