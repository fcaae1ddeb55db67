#include "generation/candidate_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/scratch.h"

namespace lunavex {
namespace {

class CandidateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::NewScratchFolder("candidates") + "/";
  }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  QString folder_;
};

TEST_F(CandidateFileTest, PathInDataFolder) {
  EXPECT_EQ(CandidateFilePath(folder_, 1), folder_ + QStringLiteral("返回诗句集1.txt"));
  EXPECT_EQ(CandidateFilePath(folder_, 10), folder_ + QStringLiteral("返回诗句集10.txt"));
}

TEST_F(CandidateFileTest, BytesAreGbkWithCrlfAndNoSignature) {
  ASSERT_TRUE(WriteCandidateFile(folder_, 1, {QStringLiteral("我"), QStringLiteral("爱a")}));
  // 我 CE D2, 爱 B0 AE.
  EXPECT_EQ(Bytes(CandidateFilePath(folder_, 1)), QByteArray("\xCE\xD2\r\n\xB0\xAE" "a\r\n"));
}

TEST_F(CandidateFileTest, EmptyListGivesEmptyFileReplacingOldOne) {
  ASSERT_TRUE(WriteCandidateFile(folder_, 2, {QStringLiteral("春眠不觉晓")}));
  ASSERT_TRUE(WriteCandidateFile(folder_, 2, {}));
  const QFileInfo info(CandidateFilePath(folder_, 2));
  EXPECT_TRUE(info.exists());
  EXPECT_EQ(info.size(), 0);
  EXPECT_TRUE(ReadCandidateFile(folder_, 2).isEmpty());
}

TEST_F(CandidateFileTest, RoundTripKeepsOrderAndEmptyLines) {
  const QStringList lines = {QStringLiteral("床前明月光"), QString(), QStringLiteral("疑是地上霜"),
                             QStringLiteral("举头望明月")};
  ASSERT_TRUE(WriteCandidateFile(folder_, 3, lines));
  EXPECT_EQ(ReadCandidateFile(folder_, 3), lines);
}

TEST_F(CandidateFileTest, MissingFileReadsAsNoLines) {
  EXPECT_TRUE(ReadCandidateFile(folder_, 7).isEmpty());
}

TEST_F(CandidateFileTest, UnwritableFolderFails) {
  folder_ += "missing/folder/";
  EXPECT_FALSE(WriteCandidateFile(folder_, 1, {QStringLiteral("我")}));
}

TEST_F(CandidateFileTest, DeleteRemovesOnlyTheRange) {
  for (int n = 1; n <= 4; ++n) ASSERT_TRUE(WriteCandidateFile(folder_, n, {QString::number(n)}));
  DeleteCandidateFiles(folder_, 1, 3);
  DeleteCandidateFiles(folder_, 5, 6);  // missing files are skipped
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(folder_, n)));
  EXPECT_TRUE(QFile::exists(CandidateFilePath(folder_, 4)));
}

}  // namespace
}  // namespace lunavex
