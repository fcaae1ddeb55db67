#include "cards/card_save_problem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/scratch.h"

namespace lunavex {
namespace {

TEST(FileWriteProblem, NamesWhatStandsInTheWay) {
  const QString root = testing_support::NewScratchFolder("problems");
  QFile plain(root + "/plain.txt");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_TRUE(QDir(root).mkdir("taken.jpg"));
  struct Case {
    QString path;
    qint64 bytes;
    QString says;
  };
  const Case cases[] = {
      {root + "/gone/card.jpg", 10, QStringLiteral("文件夹“%1/gone”不存在。").arg(root)},
      {root + "/plain.txt/card.jpg", 10, QStringLiteral("“%1/plain.txt”不是文件夹。").arg(root)},
      {root + "/taken.jpg", 10, QStringLiteral("“%1/taken.jpg”是一个文件夹，不能保存成图片。").arg(root)},
      {root + "/card.jpg", qint64(1) << 60, QStringLiteral("文件夹“%1”所在的磁盘空间不足。").arg(root)},
      {root + "/card.jpg", 10, QStringLiteral("磁盘没有把文件“%1/card.jpg”完整写入。").arg(root)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileWriteProblem(c.path, c.bytes), c.says) << c.path.toStdString();
  }
}

TEST(JpegConversionProblem, OneSentencePerResult) {
  const QString root = testing_support::NewScratchFolder("conversion");
  const QString snapshot = root + "/贺卡图片初始化.bmp";
  EXPECT_EQ(JpegConversionProblem(-1, snapshot, root + "/card.jpg"),
            QStringLiteral("贺卡截图“%1”不存在。").arg(snapshot));
  EXPECT_EQ(JpegConversionProblem(-3, snapshot, root + "/card.jpg"), UnreadableSnapshotText(snapshot));
  EXPECT_EQ(JpegConversionProblem(-7, snapshot, root + "/card.jpg"), QStringLiteral("图片质量或柔化超出范围。"));
  EXPECT_EQ(JpegConversionProblem(-4, snapshot, root + "/gone/card.jpg"), FileWriteProblem(root + "/gone/card.jpg", 1));
  EXPECT_TRUE(UnreadableSnapshotText(snapshot).contains(snapshot));
}

}  // namespace
}  // namespace lunavex
