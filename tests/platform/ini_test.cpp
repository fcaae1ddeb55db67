/*
 * Exercises profile files stored as GBK. The one-shot ReadProfileString and WriteProfileString
 * calls are covered, as is ReadProfileStringFromBytes on bytes already in memory. So is
 * ProfileFile, which keeps one read of a file for a run of calls. Files are compared byte for byte
 * with text passed through gbk::Encode, so line endings, untouched lines and the exact key
 * spelling all count.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/folder_watch.h"
#include "common/scratch.h"
#include "platform/gbk.h"
#include "platform/ini.h"

namespace gbk = lunavex::gbk;
namespace ini = lunavex::ini;

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // An unopenable file reads as a marker that no expected content equals, so a missing file fails
  // the comparison instead of matching an empty expectation.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // ASSERT_TRUE ends only this helper, not the calling test; gtest allows it here because the
  // function returns void.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class IniTest : public ::testing::Test {
 protected:
  // Initialised per test, since gtest builds a new fixture object for each one.
  QString folder_ = testing_support::NewScratchFolder("ini");
  QString path_ = folder_ + "/settings.ini";
  const QString section_ = QStringLiteral("Lunavex藏头诗生成器");
};

TEST_F(IniTest, WriteCreatesGbkFileWithCrlfLines) {
  ASSERT_TRUE(ini::WriteProfileString(path_, section_, QStringLiteral("藏头标题"), QStringLiteral("我爱小丽")));
  ASSERT_TRUE(ini::WriteProfileString(path_, section_, QStringLiteral("诗词类型"), QStringLiteral("真")));
  const QByteArray bytes = ReadBytes(path_);
  // The first write creates the file with its section header, and every line, the last included,
  // ends in CRLF.
  EXPECT_EQ(bytes, gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n藏头标题=我爱小丽\r\n诗词类型=真\r\n")));
  EXPECT_TRUE(bytes.contains(QByteArray::fromHex("ced2b0aed0a1c0f6")));  // 我爱小丽 in GBK
  EXPECT_EQ(ini::ReadProfileString(path_, section_, QStringLiteral("藏头标题"), "x"), QStringLiteral("我爱小丽"));
  EXPECT_EQ(ini::ReadProfileString(path_, section_, QStringLiteral("诗词类型"), "x"), QStringLiteral("真"));
}

TEST_F(IniTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(ini::ReadProfileString(path_, section_, "k", QStringLiteral("缺省")), QStringLiteral("缺省"));
  WriteBytes(path_, gbk::Encode(QStringLiteral("[其他]\r\nk=1\r\n[Lunavex藏头诗生成器]\r\nj=2\r\n")));
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("没有"), "k", "d"), "d");
  EXPECT_EQ(ini::ReadProfileString(path_, section_, "k", "d"), "d");  // k is in another section
  EXPECT_EQ(ini::ReadProfileString(path_, section_, "j", "d"), "2");
  EXPECT_EQ(ini::ReadProfileString(QString(), section_, "j", "d"), "d");
}

TEST_F(IniTest, NamesIgnoreAsciiCaseAndSpacesAreTrimmed) {
  WriteBytes(path_, gbk::Encode(QStringLiteral("  [ Main窗口 ]  \r\n  Font Name  =  宋体 粗  \r\n")));
  // Spaces around the brackets, the section name, the key and the value are trimmed, but the space
  // inside the value stays.
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("MAIN窗口"), "font name", ""), QStringLiteral("宋体 粗"));
  // Section and key match ignoring ASCII case only. The matching key line is rewritten without its
  // padding, while the indented header line is left exactly as it was.
  ASSERT_TRUE(ini::WriteProfileString(path_, QStringLiteral("main窗口"), "FONT NAME", QStringLiteral("黑体")));
  // The key keeps its spelling in the file; no second section or key appears.
  EXPECT_EQ(ReadBytes(path_), gbk::Encode(QStringLiteral("  [ Main窗口 ]  \r\nFont Name=黑体\r\n")));
}

TEST_F(IniTest, RewriteKeepsEveryOtherLineByteForByte) {
  const QByteArray junk = QByteArray::fromHex("81ff41") + "\r\n";  // not valid GBK
  const QByteArray before = gbk::Encode(QStringLiteral("; 注释\r\n头行=无节\r\n[甲]\r\na=1\n\r\n[乙]\r\n")) + junk +
                            gbk::Encode(QStringLiteral("b=2\r\n[unclosed\r\n\r\n[丙]\r\nc=3"));
  WriteBytes(path_, before);
  // Four writes: replace a key, add a key to the same section, add one to a section whose last
  // line has no newline, and add a whole new section.
  ASSERT_TRUE(ini::WriteProfileString(path_, QStringLiteral("乙"), "b", QStringLiteral("二")));
  ASSERT_TRUE(ini::WriteProfileString(path_, QStringLiteral("乙"), "new", QStringLiteral("新")));
  ASSERT_TRUE(ini::WriteProfileString(path_, QStringLiteral("丙"), "d", "4"));
  ASSERT_TRUE(ini::WriteProfileString(path_, QStringLiteral("丁"), "e", "5"));
  const QByteArray after =
      gbk::Encode(QStringLiteral("; 注释\r\n头行=无节\r\n[甲]\r\na=1\n\r\n[乙]\r\n")) + junk +
      gbk::Encode(QStringLiteral("b=二\r\n[unclosed\r\nnew=新\r\n\r\n[丙]\r\nc=3\r\nd=4\r\n[丁]\r\ne=5\r\n"));
  EXPECT_EQ(ReadBytes(path_), after);
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("乙"), "new", ""), QStringLiteral("新"));
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("甲"), "a", ""), "1");
}

TEST_F(IniTest, JunkLinesAreNeitherSectionsNorKeys) {
  // A line without '=', one with an empty name and one starting with ';' are all skipped, so only
  // k=value is found.
  WriteBytes(path_, gbk::Encode(QStringLiteral("[节]\r\nno equals here\r\n=orphan\r\n;k=comment\r\nk=value\r\n")));
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("节"), "no equals here", "d"), "d");
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("节"), ";k", "d"), "d");
  EXPECT_EQ(ini::ReadProfileString(path_, QStringLiteral("节"), "k", "d"), "value");
}

TEST_F(IniTest, BracketAsTrailByteDoesNotEndTheSectionName) {
  // 乚 is 81 5D in GBK: its trail byte is "]".
  const QString section = QStringLiteral("乚x乚");
  ASSERT_TRUE(ini::WriteProfileString(path_, section, QStringLiteral("乚"), QStringLiteral("乚]")));
  ASSERT_TRUE(ini::WriteProfileString(path_, section, QStringLiteral("乚"), QStringLiteral("值")));
  EXPECT_EQ(ini::ReadProfileString(path_, section, QStringLiteral("乚"), ""), QStringLiteral("值"));
  // Two CRLFs mean only the header and one key line exist. The second write found the same section
  // and key again and replaced the line, so the ']' trail bytes in the name never cut it short.
  EXPECT_EQ(ReadBytes(path_).count(QByteArray("\r\n")), 2);
}

TEST_F(IniTest, RefusesWhatCannotBeStoredAndLeavesTheFileAlone) {
  ASSERT_TRUE(ini::WriteProfileString(path_, section_, "k", "v"));
  const QByteArray before = ReadBytes(path_);
  EXPECT_FALSE(ini::WriteProfileString(path_, section_, "k", QStringLiteral("两\r\n行")));
  EXPECT_FALSE(ini::WriteProfileString(path_, section_, "k", QStringLiteral("한")));
  EXPECT_FALSE(ini::WriteProfileString(path_, section_, "a=b", "v"));
  EXPECT_FALSE(ini::WriteProfileString(path_, section_, "", "v"));
  // Each refused write returns false before touching the file: a line break in the value, a
  // character GBK cannot encode, '=' in the key, or an empty key.
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_FALSE(ini::WriteProfileString(folder_ + "/no/such/folder/x.ini", section_, "k", "v"));
}

TEST_F(IniTest, WriteLeavesNoTemporaryFileBehind) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ini::WriteProfileString(path_, section_, "k", QString::number(i)));
  // QDir::Hidden also lists dot-files, so a leftover hidden temporary file would show up here too.
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.ini"});
  EXPECT_EQ(ini::ReadProfileString(path_, section_, "k", ""), "2");
}

TEST_F(IniTest, BytesInMemoryReadLikeTheFile) {
  const QByteArray bytes = gbk::Encode(QStringLiteral("[其他]\r\n键=别处\r\n[节]\r\n 键 = 值 \r\n末=无换行"));
  WriteBytes(path_, bytes);
  for (const char* key : {"键", "末", "缺"}) {
    const QString k = QString::fromUtf8(key);
    // The three keys cover a padded line, a last line without a newline, and a missing key; the
    // bytes and the file must agree on each.
    EXPECT_EQ(ini::ReadProfileStringFromBytes(bytes, QStringLiteral("节"), k, "d"),
              ini::ReadProfileString(path_, QStringLiteral("节"), k, "d"))
        << key;
  }
  EXPECT_EQ(ini::ReadProfileStringFromBytes(bytes, QStringLiteral("节"), QStringLiteral("键"), "d"),
            QStringLiteral("值"));
  EXPECT_EQ(ini::ReadProfileStringFromBytes(bytes, QStringLiteral("节"), QStringLiteral("末"), "d"),
            QStringLiteral("无换行"));
  EXPECT_EQ(ini::ReadProfileStringFromBytes(QByteArray(), QStringLiteral("节"), QStringLiteral("键"), "d"), "d");
}

// One read answers a run of reads and writes; the file is opened once, and
// each write still reaches the file at once with the bytes a lone write gives.
TEST_F(IniTest, AProfileFileIsReadOnceForReadsAndWrites) {
  WriteBytes(path_, gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n甲=1\r\n乙=2\r\n")));
  testing_support::FolderWatch watch(folder_);
  ASSERT_TRUE(watch.Watching());
  ini::ProfileFile file(path_);
  EXPECT_EQ(file.Read(section_, QStringLiteral("甲"), "d"), "1");
  EXPECT_EQ(file.Read(section_, QStringLiteral("乙"), "d"), "2");
  EXPECT_EQ(file.Read(section_, QStringLiteral("丙"), "d"), "d");
  ASSERT_TRUE(file.Write(section_, {{QStringLiteral("甲"), QStringLiteral("一")}}));
  ASSERT_TRUE(file.Write(section_, {{QStringLiteral("丙"), QStringLiteral("三")}}));
  EXPECT_EQ(file.Read(section_, QStringLiteral("甲"), "d"), QStringLiteral("一"));
  // One open in total across three reads and two writes. The writes reuse the bytes read earlier,
  // and the final Read sees the first write without reopening the file.
  EXPECT_EQ(watch.Opens("settings.ini"), 1);
  EXPECT_EQ(ReadBytes(path_), gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n甲=一\r\n乙=2\r\n丙=三\r\n")));
}

// A key another writer stored after the read survives the next write.
TEST_F(IniTest, AProfileFileChangedSinceItsReadIsReadAgainBeforeAWrite) {
  ini::ProfileFile file(path_);
  ASSERT_TRUE(file.Write(section_, {{QStringLiteral("甲"), QStringLiteral("1")}}));
  ASSERT_TRUE(ini::WriteProfileString(path_, section_, QStringLiteral("乙"), QStringLiteral("别人写的")));
  ASSERT_TRUE(file.Write(section_, {{QStringLiteral("丙"), QStringLiteral("3")}}));
  EXPECT_EQ(ini::ReadProfileString(path_, section_, QStringLiteral("乙"), "d"), QStringLiteral("别人写的"));
  EXPECT_EQ(ini::ReadProfileString(path_, section_, QStringLiteral("甲"), "d"), "1");
  EXPECT_EQ(ini::ReadProfileString(path_, section_, QStringLiteral("丙"), "d"), "3");
}

// A file over the bound is neither read nor replaced.
TEST_F(IniTest, AProfileFileOverItsBoundReadsAsMissingAndIsKept) {
  const QByteArray bytes = gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\n甲=1\r\n"));
  WriteBytes(path_, bytes);
  testing_support::FolderWatch watch(folder_);
  // The bound is one byte less than the file's size, so the file is just too large.
  ini::ProfileFile file(path_, bytes.size() - 1);
  EXPECT_EQ(file.Read(section_, QStringLiteral("甲"), "d"), "d");
  const lunavex::FileWriteResult written = file.Write(section_, {{QStringLiteral("乙"), QStringLiteral("2")}});
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.Reason.isEmpty());
  // The size alone rules the file out, so its contents are never read.
  EXPECT_EQ(watch.Reads("settings.ini"), 0);
  EXPECT_EQ(ReadBytes(path_), bytes);
}

}  // namespace
