/*
 * Tests for the candidate-file helpers: how a file is named in the data folder, writing lines as
 * GBK with CRLF endings and no signature, reading them back, deleting a numbered range, and
 * locking the folder. SetUp gives each test a fresh scratch folder, so files from one test never
 * reach another. Several tests put a link, a FIFO or a folder where a candidate file goes, and
 * check that reading and writing neither follow it nor block on it. The lock tests start a
 * separate flock process that holds the same lock file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "common/outside_link.h"
#include "common/scratch.h"
#include "common/small_disk.h"
#include "common/wait_for.h"
#include "generation/candidate_file.h"

namespace lunavex {
namespace {

class CandidateFileTest : public testing::Test {
 protected:
  // The trailing "/" is needed because CandidateFilePath joins folder and name directly: folder_ +
  // name, as the path test checks.
  void SetUp() override { folder_ = testing_support::NewScratchFolder("candidates") + "/"; }

  // Returns the file's bytes undecoded, so tests can compare exact encodings. A failed open is
  // reported as a test failure and gives an empty array.
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  QString folder_;
};

TEST_F(CandidateFileTest, PathInDataFolder) {
  // The number is written in decimal without padding: 10 gives "返回诗句集10.txt", not a zero-filled
  // form.
  EXPECT_EQ(CandidateFilePath(folder_, 1), folder_ + QStringLiteral("返回诗句集1.txt"));
  EXPECT_EQ(CandidateFilePath(folder_, 10), folder_ + QStringLiteral("返回诗句集10.txt"));
}

TEST_F(CandidateFileTest, BytesAreGbkWithCrlfAndNoSignature) {
  // Every line gets its own CRLF, the last one included, and nothing comes before the first line's
  // bytes.
  ASSERT_TRUE(WriteCandidateFile(folder_, 1, {QStringLiteral("我"), QStringLiteral("爱a")}));
  // 我 CE D2, 爱 B0 AE.
  EXPECT_EQ(Bytes(CandidateFilePath(folder_, 1)), QByteArray("\xCE\xD2\r\n\xB0\xAE"
                                                             "a\r\n"));
}

TEST_F(CandidateFileTest, EmptyListGivesEmptyFileReplacingOldOne) {
  ASSERT_TRUE(WriteCandidateFile(folder_, 2, {QStringLiteral("春眠不觉晓")}));
  // Writing an empty list truncates the file in place rather than removing it, so the file still
  // exists with size 0.
  ASSERT_TRUE(WriteCandidateFile(folder_, 2, {}));
  const QFileInfo info(CandidateFilePath(folder_, 2));
  EXPECT_TRUE(info.exists());
  EXPECT_EQ(info.size(), 0);
  EXPECT_TRUE(ReadCandidateFile(folder_, 2).isEmpty());
}

TEST_F(CandidateFileTest, RoundTripKeepsOrderAndEmptyLines) {
  // The empty second line must come back in its place, so reading cannot skip blank lines.
  const QStringList lines = {QStringLiteral("床前明月光"), QString(), QStringLiteral("疑是地上霜"),
                             QStringLiteral("举头望明月")};
  ASSERT_TRUE(WriteCandidateFile(folder_, 3, lines));
  EXPECT_EQ(ReadCandidateFile(folder_, 3), lines);
}

// A link in a candidate file's place is replaced by the file; the file it
// named stays as it was.
TEST_F(CandidateFileTest, ALinkInTheFilesPlaceIsReplacedNotWrittenThrough) {
  // The link is made before the write, and the bytes CandidateFileBytes gives for the same lines
  // are what the check compares against.
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(CandidateFilePath(folder_, 1));
  ASSERT_TRUE(WriteCandidateFile(folder_, 1, {QStringLiteral("床前明月光")}));
  const QByteArray bytes = CandidateFileBytes({QStringLiteral("床前明月光")});
  EXPECT_TRUE(testing_support::LinkWasReplaced(link, &bytes));
}

// Number 7 is never written in this fresh folder.
TEST_F(CandidateFileTest, MissingFileReadsAsNoLines) { EXPECT_TRUE(ReadCandidateFile(folder_, 7).isEmpty()); }

// A FIFO or a folder in a candidate file's place reads as no lines and is
// not written, at once: no worker waits on it.
TEST_F(CandidateFileTest, AFifoOrFolderInTheFilesPlaceIsNotWaitedOn) {
  const QString fifo = CandidateFilePath(folder_, 1);
  ASSERT_TRUE(testing_support::MakeFifo(fifo));
  ASSERT_TRUE(QDir().mkpath(CandidateFilePath(folder_, 2)));
  // File 1 is a FIFO and file 2 is a folder, and each goes through the same read, byte read and
  // write.
  for (int n : {1, 2}) {
    // Each result starts non-empty or true, so the expectations show that each call really set it.
    QStringList lines{QStringLiteral("x")};
    QByteArray bytes("x");
    bool written = true;
    EXPECT_TRUE(testing_support::ReturnsWithoutWaitingOnFifo(fifo, [&] {
      lines = ReadCandidateFile(folder_, n);
      bytes = ReadCandidateFileBytes(folder_, n);
      written = WriteCandidateFile(folder_, n, {QStringLiteral("我")});
    }));
    EXPECT_TRUE(lines.isEmpty()) << n;
    EXPECT_TRUE(bytes.isEmpty()) << n;
    EXPECT_FALSE(written) << n;
  }
  // After the refused write the FIFO is still there and not a regular file, so the write did not
  // replace it.
  EXPECT_FALSE(QFileInfo(fifo).isFile());
  EXPECT_TRUE(QFileInfo(CandidateFilePath(folder_, 2)).isDir());
}

TEST_F(CandidateFileTest, UnwritableFolderFails) {
  // The write does not create missing parent folders, so it fails.
  folder_ += "missing/folder/";
  EXPECT_FALSE(WriteCandidateFile(folder_, 1, {QStringLiteral("我")}));
}

TEST_F(CandidateFileTest, DeleteRemovesOnlyTheRange) {
  for (int n = 1; n <= 4; ++n) ASSERT_TRUE(WriteCandidateFile(folder_, n, {QString::number(n)}));
  // The range is inclusive, so 1 to 3 removes three files and leaves file 4.
  DeleteCandidateFiles(folder_, 1, 3);
  DeleteCandidateFiles(folder_, 5, 6);  // missing files are skipped
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(folder_, n)));
  EXPECT_TRUE(QFile::exists(CandidateFilePath(folder_, 4)));
}

TEST_F(CandidateFileTest, AcquiringTheFolderDeletesWhatAKilledRunLeft) {
  for (int n = 1; n <= 600; ++n) ASSERT_TRUE(WriteCandidateFile(folder_, n, {QString::number(n)}));
  // Numbered files and a numbered name with a suffix after ".txt" are removed. A name with no
  // number after the prefix, and names with another prefix, are kept.
  for (const QString& name : {QStringLiteral("返回诗句集7.txt.Ab12Cd"), QStringLiteral("返回诗句集说明.txt"),
                              QStringLiteral("返回诗句集.txt"), QStringLiteral("其他1.txt")}) {
    QFile file(folder_ + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // A stop callback that always returns false never gives up, and the fresh folder lets the lock
  // be taken at once.
  const std::optional<CandidateFolderLock> lock = CandidateFolderLock::Acquire(folder_, [] { return false; });
  ASSERT_TRUE(lock && lock->Held());
  QStringList left = QDir(folder_).entryList(QDir::Files);
  left.sort();
  // The lock file itself stays in the folder while the lock is held.
  EXPECT_EQ(left, (QStringList{QStringLiteral("其他1.txt"), QStringLiteral("返回诗句集.lock"),
                               QStringLiteral("返回诗句集.txt"), QStringLiteral("返回诗句集说明.txt")}));
}

// The lock holds against another program and goes with it, also when that
// program is killed.
TEST_F(CandidateFileTest, AnotherProgramHoldsTheFolderUntilItEnds) {
  QProcess other;
  // The other process holds a lock on the same lock file for 30 seconds unless it is killed first.
  other.start(QStringLiteral("flock"), {QStringLiteral("-o"), folder_ + QStringLiteral("返回诗句集.lock"),
                                        QStringLiteral("sleep"), QStringLiteral("30")});
  ASSERT_TRUE(other.waitForStarted());
  // The other program has the lock once a try finds it taken.
  ASSERT_TRUE(testing_support::WaitFor(
      [this] { return FileLock::TryLock(folder_ + QStringLiteral("返回诗句集.lock")).HeldElsewhere; }));

  int waited = 0;
  int tries = 0;
  // The stop callback turns true on its eleventh call, so Acquire gives up with no lock. The wait
  // callback runs once for the whole wait, not once per try.
  EXPECT_FALSE(CandidateFolderLock::Acquire(
      folder_, [&tries] { return ++tries > 10; }, [&waited] { ++waited; }));
  EXPECT_EQ(waited, 1);

  // Killing the holder must be enough to free the lock, with no cleanup by that process.
  other.kill();
  other.waitForFinished();
  const std::optional<CandidateFolderLock> lock = CandidateFolderLock::Acquire(folder_, [] { return false; });
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->Held());
}

TEST_F(CandidateFileTest, AnUnwritableFolderIsNoLockToWaitFor) {
  int tries = 0;
  const std::optional<CandidateFolderLock> lock =
      CandidateFolderLock::Acquire(folder_ + "missing/", [&tries] { return ++tries > 100; });
  ASSERT_TRUE(lock);
  EXPECT_FALSE(lock->Held());
  EXPECT_EQ(tries, 1);
}

}  // namespace
}  // namespace lunavex
