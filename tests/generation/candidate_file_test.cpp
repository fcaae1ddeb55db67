#include "generation/candidate_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "common/scratch.h"

namespace lunavex {
namespace {

class CandidateFileTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals().DataFolder;
    Globals().DataFolder = testing_support::NewScratchFolder("candidates") + "/";
  }
  void TearDown() override { Globals().DataFolder = saved_; }

  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

 private:
  QString saved_;
};

TEST_F(CandidateFileTest, PathInDataFolder) {
  EXPECT_EQ(CandidateFilePath(1), Globals().DataFolder + QStringLiteral("返回诗句集1.txt"));
  EXPECT_EQ(CandidateFilePath(10), Globals().DataFolder + QStringLiteral("返回诗句集10.txt"));
}

TEST_F(CandidateFileTest, BytesAreGbkWithCrlfAndNoSignature) {
  ASSERT_TRUE(WriteCandidateFile(1, {QStringLiteral("我"), QStringLiteral("爱a")}));
  // 我 CE D2, 爱 B0 AE.
  EXPECT_EQ(Bytes(CandidateFilePath(1)), QByteArray("\xCE\xD2\r\n\xB0\xAE" "a\r\n"));
}

TEST_F(CandidateFileTest, EmptyListGivesEmptyFileReplacingOldOne) {
  ASSERT_TRUE(WriteCandidateFile(2, {QStringLiteral("春眠不觉晓")}));
  ASSERT_TRUE(WriteCandidateFile(2, {}));
  const QFileInfo info(CandidateFilePath(2));
  EXPECT_TRUE(info.exists());
  EXPECT_EQ(info.size(), 0);
  EXPECT_TRUE(ReadCandidateFile(2).isEmpty());
}

TEST_F(CandidateFileTest, RoundTripKeepsOrderAndEmptyLines) {
  const QStringList lines = {QStringLiteral("床前明月光"), QString(), QStringLiteral("疑是地上霜"),
                             QStringLiteral("举头望明月")};
  ASSERT_TRUE(WriteCandidateFile(3, lines));
  EXPECT_EQ(ReadCandidateFile(3), lines);
}

TEST_F(CandidateFileTest, MissingFileReadsAsNoLines) {
  EXPECT_TRUE(ReadCandidateFile(7).isEmpty());
}

TEST_F(CandidateFileTest, UnwritableFolderFails) {
  Globals().DataFolder += "missing/folder/";
  EXPECT_FALSE(WriteCandidateFile(1, {QStringLiteral("我")}));
}

TEST_F(CandidateFileTest, DeleteRemovesOnlyTheRange) {
  for (int n = 1; n <= 4; ++n) ASSERT_TRUE(WriteCandidateFile(n, {QString::number(n)}));
  DeleteCandidateFiles(1, 3);
  DeleteCandidateFiles(5, 6);  // missing files are skipped
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(n)));
  EXPECT_TRUE(QFile::exists(CandidateFilePath(4)));
}

}  // namespace
}  // namespace lunavex
