/*
 * Tests the sentences shown when a card cannot be saved. FileWriteProblem names the first thing in
 * the way of writing a path. JpegConversionProblem turns each conversion result into one sentence,
 * reusing FileWriteProblem when the target was not written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cards/card_save_problem.h"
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
  // Cases in order: a missing folder, a file where a folder should be, a folder at the picture's
  // name, a size of 2^60 bytes no disk holds, and, with nothing in the way, the sentence that the
  // disk did not write the whole file.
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
  struct Case {
    JpegConversionResult result;
    QString target;
    QString says;
  };
  const Case cases[] = {
      {JpegConversionResult::SourceMissing, root + "/card.jpg", QStringLiteral("贺卡截图“%1”不存在。").arg(snapshot)},
      {JpegConversionResult::SourceNotAPicture, root + "/card.jpg", UnreadableSnapshotText(snapshot)},
      {JpegConversionResult::BadOptions, root + "/card.jpg", QStringLiteral("图片质量或柔化超出范围。")},
      {JpegConversionResult::TargetNotWritten, root + "/gone/card.jpg", FileWriteProblem(root + "/gone/card.jpg", 1)},
      {JpegConversionResult::Done, root + "/gone/card.jpg", QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JpegConversionProblem(c.result, snapshot, c.target), c.says) << int(c.result);
  }
  EXPECT_TRUE(UnreadableSnapshotText(snapshot).contains(snapshot));
}

}  // namespace
}  // namespace lunavex
