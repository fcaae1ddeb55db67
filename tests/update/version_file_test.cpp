/*
 * Checks ReadVersionFile, which takes the raw GBK body of the version file and a section name and
 * returns that section's latest version, download address and forced-version list. It also checks
 * VersionFileAddress, which builds the file's address under a content host. Text after a zero
 * byte, other sections, extra keys and bodies that are not INI text are expected to add nothing.
 */
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "update/version_file.h"

namespace lunavex {
namespace {

const QString kSection = QStringLiteral("Lunavex藏头诗生成器");

QByteArray Gbk(const char* utf8) { return gbk::Encode(QString::fromUtf8(utf8)); }

TEST(VersionFileTest, ReadsTheThreeKeysOfTheSoftwareSection) {
  // The same key in the other section and the extra key in this section must both be ignored.
  const QByteArray body =
      Gbk("[其他软件]\r\n最新版本号=99\r\n"
          "[Lunavex藏头诗生成器]\r\n最新版本号=10.01\r\n最新版下载地址=https://dl.example/poem-10.01.tar.gz\r\n"
          "强制升级的版本号=/9.0/10.0/\r\n说明=不读\r\n");
  const VersionFileValues values = ReadVersionFile(body, kSection);
  EXPECT_EQ(values.LatestVersion, "10.01");
  EXPECT_EQ(values.LatestDownloadUrl, "https://dl.example/poem-10.01.tar.gz");
  EXPECT_EQ(values.ForcedVersions, "/9.0/10.0/");
}

TEST(VersionFileTest, TextEndsAtTheFirstZeroByte) {
  QByteArray body = Gbk("[Lunavex藏头诗生成器]\r\n最新版本号=10.01\r\n");
  body += '\0';
  body += Gbk("最新版下载地址=https://dl.example/x\r\n");
  const VersionFileValues values = ReadVersionFile(body, kSection);
  EXPECT_EQ(values.LatestVersion, "10.01");
  // The address key comes after the zero byte, so it reads as empty.
  EXPECT_EQ(values.LatestDownloadUrl, "");
}

TEST(VersionFileTest, AnythingElseReadsAsEmpty) {
  const QByteArray bodies[] = {
      QByteArray(),
      "<html><head><title>404 Not Found</title></head><body>Not Found</body></html>",
      Gbk("[别的节]\r\n最新版本号=10.01\r\n"),
  };
  for (const QByteArray& body : bodies) {
    const VersionFileValues values = ReadVersionFile(body, kSection);
    EXPECT_EQ(values.LatestVersion, "") << body.constData();
    EXPECT_EQ(values.LatestDownloadUrl, "");
    EXPECT_EQ(values.ForcedVersions, "");
  }
}

TEST(VersionFileTest, AddressIsUnderTheContentHost) {
  EXPECT_EQ(VersionFileAddress("http://127.0.0.1:8080"), "http://127.0.0.1:8080/ver/poem.txt");
}

}  // namespace
}  // namespace lunavex
