/*
 * Exercises the checked file helpers (WriteFileChecked, CreateFileChecked, ReadFileChecked,
 * RenameAside and FileErrorReason), each test in a scratch folder of its own. The write tests read
 * the bytes and permission bits back with plain Qt and POSIX calls, outside the code under test,
 * and list the folder to show that no temporary entry is left after success or failure.
 * ScopedFileWriteFault makes one step (write, sync or close) fail with a chosen errno, and the
 * tests expect the old file to survive byte for byte. Calls that meet a FIFO are wrapped in
 * ReturnsWithoutWaitingOnFifo, and its result is asserted.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

#include "common/outside_link.h"
#include "common/scratch.h"
#include "common/small_disk.h"
#include "platform/checked_file.h"

namespace {

using namespace lunavex;
using testing_support::MakeFifo;
using testing_support::NewScratchFolder;
using testing_support::ReturnsWithoutWaitingOnFifo;

// Reads a file back on its own; the "<missing>" marker differs from every expected content,
// including an empty one, so a missing file fails the comparison instead of matching QByteArray().
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes fixtures directly with Qt; an ASSERT in a void helper returns only from the helper, so
// the calling test keeps running after a failed Put.
void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every name in folder.
QStringList Entries(const QString& folder) {
  // Hidden and System make leftover temporaries, links and FIFOs show up, and NoDotAndDotDot drops
  // . and .., so the list holds exactly the folder's own entries.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Keeps only the permission bits (07777 drops the file type bits) and gives 0 when stat fails;
// stat follows a link, so a link reports its target's mode.
mode_t ModeOf(const QString& path) {
  struct stat info;
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WriteFileChecked, CreatesAndReplacesKeepingTheOldPermissions) {
  const QString folder = NewScratchFolder("cf");
  const QString path = folder + "/设置.p";
  ASSERT_TRUE(WriteFileChecked(path, "first"));
  EXPECT_EQ(Bytes(path), "first");
  // The umask can only be read by setting it, so the old mask is put straight back; with a mask of
  // 022 the new file is expected to be 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(path), 0666 & ~mask);

  // A mode other than the default shows whether a replacement carries over the old permissions or
  // gets fresh ones.
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  for (FileDurability durability : {FileDurability::Kept, FileDurability::Working}) {
    const FileWriteResult result = WriteFileChecked(path, "second, longer", durability);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.Error, 0);
    EXPECT_TRUE(result.Reason.isEmpty());
    EXPECT_EQ(Bytes(path), "second, longer");
    EXPECT_EQ(ModeOf(path), 0640u);
  }
  // An empty payload is a valid write and must leave a zero-length file.
  ASSERT_TRUE(WriteFileChecked(path, QByteArray()));
  EXPECT_EQ(Bytes(path), QByteArray());
  EXPECT_EQ(Entries(folder), QStringList{"设置.p"});  // no temporary file left
}

// One fault scenario: the step that fails, how many bytes a write may pass before failing, the
// durability mode, and whether the whole call is expected to fail.
struct FaultCase {
  const char* name;
  FileWriteFault::Step step;
  qint64 bytesBefore;
  FileDurability durability;
  bool fails;
};

TEST(WriteFileChecked, AFailingStepKeepsTheOldFileByteForByte) {
  // next is 15 bytes, so a write limit of 7 or 3 stops partway through it, while 1000 lets every
  // byte through.
  const FaultCase cases[] = {
      {"no byte fits", FileWriteFault::Write, 0, FileDurability::Kept, true},
      {"one line fits", FileWriteFault::Write, 7, FileDurability::Kept, true},
      {"sync fails", FileWriteFault::Sync, 0, FileDurability::Kept, true},
      {"close fails", FileWriteFault::Close, 0, FileDurability::Kept, true},
      {"working file, no byte fits", FileWriteFault::Write, 3, FileDurability::Working, true},
      {"working file, close fails", FileWriteFault::Close, 0, FileDurability::Working, true},
      // A working file is never synced, so a failing sync cannot touch it.
      {"working file is not synced", FileWriteFault::Sync, 0, FileDurability::Working, false},
      // Room for every byte: nothing fails.
      {"everything fits", FileWriteFault::Write, 1000, FileDurability::Kept, false},
  };
  // next starts with the bytes of old, so a replacement cut short could look like old; only exact
  // byte equality tells the cases apart.
  const QByteArray old = "a=1\r\nb=2\r\n";
  const QByteArray next = "a=1\r\nb=2\r\nc=3\r\n";
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = NewScratchFolder("fault");
    const QString path = folder + "/file.ini";
    Put(path, old);
    FileWriteResult result;
    int failures = 0;
    {
      // The guard lives only for this block, so Failures() is read before it is destroyed; the
      // empty path filter leaves the fault on this path too.
      ScopedFileWriteFault fault({c.step, ENOSPC, c.bytesBefore, {}});
      result = WriteFileChecked(path, next, c.durability);
      failures = fault.Failures();
    }
    // A failing case must return false and leave old in place; a passing one must leave next.
    EXPECT_EQ(bool(result), !c.fails);
    EXPECT_EQ(Bytes(path), c.fails ? old : next);
    // A failing case uses up exactly one injected failure; a case whose faulted step is never
    // reached uses none.
    EXPECT_EQ(failures, c.fails ? 1 : 0);
    if (c.fails) {
      EXPECT_EQ(result.Error, ENOSPC);
      // The reason is the same text FileErrorReason gives for ENOSPC further down.
      EXPECT_EQ(result.Reason, QStringLiteral("磁盘空间不足"));
    }
    // Whatever the outcome, nothing but file.ini may remain in the folder.
    EXPECT_EQ(Entries(folder), QStringList{"file.ini"});
  }
}

TEST(WriteFileChecked, TheFaultAppliesOnlyToThePathsItNames) {
  const QString folder = NewScratchFolder("only");
  // The predicate limits the fault to paths ending in "a": the write to a fails and leaves no
  // file, while b is written normally.
  ScopedFileWriteFault fault({FileWriteFault::Write, EIO, 0, [](const QString& path) { return path.endsWith("a"); }});
  EXPECT_FALSE(WriteFileChecked(folder + "/a", "x"));
  EXPECT_TRUE(WriteFileChecked(folder + "/b", "x"));
  EXPECT_EQ(fault.Failures(), 1);
  EXPECT_EQ(Entries(folder), QStringList{"b"});
}

TEST(WriteFileChecked, FollowsALinkAndReplacesTheFileItNames) {
  const QString folder = NewScratchFolder("link");
  Put(folder + "/real", "old");
  // QFile::link makes a symbolic link named link that points at real.
  ASSERT_TRUE(QFile::link(folder + "/real", folder + "/link"));
  ASSERT_TRUE(WriteFileChecked(folder + "/link", "new"));
  // With the default link mode the link stays a link and only its target gets the new bytes.
  EXPECT_TRUE(QFileInfo(folder + "/link").isSymLink());
  EXPECT_EQ(Bytes(folder + "/real"), "new");
}

// The program's own files replace a link in their place, whatever it names,
// and leave that alone; the user's files are written through it.
TEST(WriteFileChecked, ALinkIsReplacedOrFollowedAsAsked) {
  // Each case pairs a link mode and a durability with whether the link is pointed at a FIFO.
  const struct {
    const char* Name;
    LinkAtPath Link;
    FileDurability Durability;
    bool ToFifo;
  } cases[] = {
      {"own file", LinkAtPath::Replace, FileDurability::Kept, false},
      {"own working file", LinkAtPath::Replace, FileDurability::Working, false},
      {"own file, link to a FIFO", LinkAtPath::Replace, FileDurability::Kept, true},
      {"user's file", LinkAtPath::Follow, FileDurability::Kept, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString folder = NewScratchFolder("links");
    // MakeOutsideLink puts a link at share.htm whose target lies outside the scratch folder; the
    // checks below compare against its fields.
    const testing_support::OutsideLink link = testing_support::MakeOutsideLink(folder + "/share.htm");
    const QString fifo = NewScratchFolder("fifo") + "/pipe";
    // In the FIFO case the link is pointed at a FIFO in another folder; POSIX blocks opening a
    // FIFO for writing until a reader appears, so Replace has to swap the link without opening its
    // target.
    if (c.ToFifo) {
      ASSERT_TRUE(MakeFifo(fifo));
      ASSERT_TRUE(QFile::remove(link.Path));
      ASSERT_TRUE(QFile::link(fifo, link.Path));
    }
    const QByteArray bytes = "new bytes";
    FileWriteResult result;
    ASSERT_TRUE(
        ReturnsWithoutWaitingOnFifo(fifo, [&] { result = WriteFileChecked(link.Path, bytes, c.Durability, c.Link); }));
    // The reason is streamed out so a failure shows why the write was refused.
    ASSERT_TRUE(result) << result.Reason.toStdString();
    if (c.Link == LinkAtPath::Follow) {
      EXPECT_TRUE(testing_support::WrittenThroughLink(link, bytes));
    } else {
      EXPECT_TRUE(testing_support::LinkWasReplaced(link, &bytes));
    }
    // The FIFO must still exist and must not have become a regular file.
    if (c.ToFifo) EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    // Replacing the link leaves a single entry under the same name and no temporary file.
    EXPECT_EQ(Entries(folder), QStringList{"share.htm"});
  }
}

// A directory and a FIFO are both refused with a reason; each stays as it was, and the folder
// still holds only those two entries.
TEST(WriteFileChecked, RefusesAFolderOrFifoInTheFilesPlaceAtOnce) {
  const QString folder = NewScratchFolder("place");
  ASSERT_TRUE(QDir().mkpath(folder + "/dir"));
  ASSERT_TRUE(MakeFifo(folder + "/fifo"));
  for (const QString& name : {QStringLiteral("dir"), QStringLiteral("fifo")}) {
    FileWriteResult result;
    EXPECT_TRUE(
        ReturnsWithoutWaitingOnFifo(folder + "/fifo", [&] { result = WriteFileChecked(folder + "/" + name, "x"); }));
    EXPECT_FALSE(result) << name.toStdString();
    EXPECT_FALSE(result.Reason.isEmpty());
  }
  EXPECT_TRUE(QFileInfo(folder + "/dir").isDir());
  const QFileInfo fifo(folder + "/fifo");
  EXPECT_TRUE(fifo.exists() && !fifo.isFile() && !fifo.isDir());
  EXPECT_EQ(Entries(folder).size(), 2);
}

TEST(WriteFileChecked, AMissingFolderFails) {
  // The parent folder does not exist, so the write fails with ENOENT and that error's own reason
  // text.
  const FileWriteResult result = WriteFileChecked(NewScratchFolder("m") + "/missing/x", "x");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Error, ENOENT);
  EXPECT_EQ(result.Reason, QStringLiteral("文件夹不存在"));
}

// A real full disk, where a tmpfs can be mounted.
TEST(WriteFileChecked, AFullDiskKeepsTheOldFile) {
  // SmallDisk mounts a tmpfs where it can; when it cannot, the test is skipped with its reason
  // instead of failing.
  testing_support::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot().toStdString();
  const QString path = disk.Path() + "/file.ini";
  // The 3000-byte file is written before the disk is filled, so there is an old file to keep.
  const QByteArray old(3000, 'o');
  ASSERT_TRUE(WriteFileChecked(path, old));
  ASSERT_TRUE(disk.Fill());
  for (FileDurability durability : {FileDurability::Kept, FileDurability::Working}) {
    // Once the disk is full a 5000-byte replacement cannot fit, and both modes must report ENOSPC
    // and leave the old bytes.
    const FileWriteResult result = WriteFileChecked(path, QByteArray(5000, 'n'), durability);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.Error, ENOSPC);
    EXPECT_EQ(Bytes(path), old);
  }
  // After space is freed the same write succeeds, so the earlier failures came from the full disk.
  disk.Free();
  EXPECT_TRUE(WriteFileChecked(path, QByteArray(5000, 'n')));
  EXPECT_EQ(Bytes(path), QByteArray(5000, 'n'));
}

TEST(CreateFileChecked, NeverReplacesAndLeavesNothingBehindAFailure) {
  const QString folder = NewScratchFolder("create");
  const QString path = folder + "/image.db";
  {
    // With sync failing, the create fails and the folder stays empty: neither the file nor a
    // partial one remains.
    ScopedFileWriteFault fault({FileWriteFault::Sync, ENOSPC, 0, {}});
    const FileCreateResult failed = CreateFileChecked(path, "image");
    EXPECT_EQ(failed.Outcome, FileCreateOutcome::Failed);
    EXPECT_EQ(failed.Reason, QStringLiteral("磁盘空间不足"));
  }
  EXPECT_TRUE(Entries(folder).isEmpty());
  EXPECT_EQ(CreateFileChecked(path, "image").Outcome, FileCreateOutcome::Created);
  // Creating on a path that already exists reports Existed and does not overwrite, so the bytes
  // stay "image".
  EXPECT_EQ(CreateFileChecked(path, "other").Outcome, FileCreateOutcome::Existed);
  EXPECT_EQ(Bytes(path), "image");
  // A FIFO where the unfinished file goes is refused, not waited on.
  ASSERT_TRUE(MakeFifo(folder + "/second.db.part"));
  FileCreateResult result;
  EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(folder + "/second.db.part",
                                          [&] { result = CreateFileChecked(folder + "/second.db", "x"); }));
  EXPECT_EQ(result.Outcome, FileCreateOutcome::Failed);
  EXPECT_FALSE(QFileInfo::exists(folder + "/second.db"));
}

TEST(ReadFileChecked, TellsEachKindOfPlace) {
  const QString folder = NewScratchFolder("read");
  Put(folder + "/file", "bytes");
  ASSERT_TRUE(QDir().mkpath(folder + "/dir"));
  ASSERT_TRUE(MakeFifo(folder + "/fifo"));
  // Each case pairs a path and size limit with the expected status and bytes; bytes stay empty for
  // every status except Read.
  struct Case {
    QString path;
    qint64 maxBytes;
    FileReadStatus status;
    QByteArray bytes;
  };
  // A limit of 5 equals the file's size and still reads, while 4 gives TooLarge, so the limit is
  // inclusive; a path below a regular file counts as Missing, and the character device /dev/zero
  // as not regular.
  const Case cases[] = {
      {folder + "/file", kAnyFileSize, FileReadStatus::Read, "bytes"},
      {folder + "/file", 5, FileReadStatus::Read, "bytes"},
      {folder + "/file", 4, FileReadStatus::TooLarge, {}},
      {folder + "/missing", kAnyFileSize, FileReadStatus::Missing, {}},
      {folder + "/file/below", kAnyFileSize, FileReadStatus::Missing, {}},
      {folder + "/dir", kAnyFileSize, FileReadStatus::NotRegular, {}},
      {folder + "/fifo", kAnyFileSize, FileReadStatus::NotRegular, {}},
      {QStringLiteral("/dev/zero"), kAnyFileSize, FileReadStatus::NotRegular, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    FileReadResult result;
    EXPECT_TRUE(ReturnsWithoutWaitingOnFifo(folder + "/fifo", [&] { result = ReadFileChecked(c.path, c.maxBytes); }));
    EXPECT_EQ(result.Status, c.status);
    EXPECT_EQ(result.Bytes, c.bytes);
    // Only Read and Missing come without a reason; every other status carries one.
    EXPECT_EQ(result.Reason.isEmpty(), c.status == FileReadStatus::Read || c.status == FileReadStatus::Missing);
  }
  // IsRegularFileOrMissing agrees with the statuses above: true for a file or for nothing, false
  // for a FIFO or a directory.
  EXPECT_TRUE(IsRegularFileOrMissing(folder + "/file"));
  EXPECT_TRUE(IsRegularFileOrMissing(folder + "/missing"));
  EXPECT_FALSE(IsRegularFileOrMissing(folder + "/fifo"));
  EXPECT_FALSE(IsRegularFileOrMissing(folder + "/dir"));
}

TEST(FileErrorReason, NamesTheCommonCausesInChinese) {
  EXPECT_EQ(FileErrorReason(ENOSPC), QStringLiteral("磁盘空间不足"));
  EXPECT_EQ(FileErrorReason(EROFS), QStringLiteral("磁盘是只读的"));
  EXPECT_EQ(FileErrorReason(EACCES), QStringLiteral("没有访问权限"));
  // 0 means no error, so there is nothing to name.
  EXPECT_TRUE(FileErrorReason(0).isEmpty());
  // Any other cause still names its number.
  EXPECT_TRUE(FileErrorReason(EXDEV).contains(QString::number(EXDEV)));
}

// A file set aside keeps its bytes under the first free name; nothing is
// replaced, a link moves as a link.
TEST(RenameAside, TakesTheFirstFreeNameAndReplacesNothing) {
  const QString folder = NewScratchFolder("aside");
  const QString path = folder + "/Korvelsoft.p";
  Put(path, "first");
  // The first set-aside file takes the bare suffix, and the next free name adds 2, then 3.
  EXPECT_EQ(RenameAside(path, ".damaged"), path + ".damaged");
  Put(path, "second");
  EXPECT_EQ(RenameAside(path, ".damaged"), path + ".damaged2");
  // A link now stands at the path; it moves aside as a link, and its outside target keeps its own
  // bytes.
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(path);
  EXPECT_EQ(RenameAside(path, ".damaged"), path + ".damaged3");
  EXPECT_EQ(Bytes(path + ".damaged"), "first");
  EXPECT_EQ(Bytes(path + ".damaged2"), "second");
  EXPECT_TRUE(QFileInfo(path + ".damaged3").isSymLink());
  EXPECT_EQ(Bytes(link.Outside), link.Bytes);
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(RenameAside(path, ".damaged"), QString());  // nothing there
}

}  // namespace
