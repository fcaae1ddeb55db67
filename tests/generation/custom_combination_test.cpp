// The custom-combination run with a fake main window on a fixture database.
#include <gtest/gtest.h>

#include <QFile>

#include <mutex>

#include "common/poem_fixture.h"
#include "common/recording_host.h"
#include "common/scratch.h"
#include "generation/candidate_file.h"
#include "generation/custom_combination.h"
#include "platform/checked_file.h"
#include "platform/database.h"

namespace lunavex {
namespace {

using FakeHost = testing_support::RecordingGenerationHost;

// A recording host stands in for the main window, and a fixture database holds six five-character
// lines. Each test runs the combination thread to its end.
class CustomCombinationTest : public testing::Test {
 protected:
  void SetUp() override {
    host_.rhymeChecked = true;
    folder_ = testing_support::NewScratchFolder(QStringLiteral("data")) + u'/';
    const QStringList wuyan = {QStringLiteral("我有三尺琴"), QStringLiteral("爱客不知疲"),
                               QStringLiteral("小山秋桂馥"), QStringLiteral("丽日照残春"),
                               QStringLiteral("我家柱石衰"), QStringLiteral("春爱小丽人")};
    // The database is opened read-only with an empty second argument.
    ASSERT_TRUE(db_.Connect(testing_support::WritePoemDatabase(wuyan), QString(), ConnectMode::ReadOnly));
  }

  // Joining the thread makes sure every host call has been recorded before the test checks them.
  void Run() {
    WorkerHandle handle;
    ASSERT_TRUE(StartThread(CustomCombinationThreadEntry(host_, db_, folder_), &handle, true));
    handle->Join();
  }

  QString folder_;
  DatabaseConnection db_;
  FakeHost host_;
};

TEST_F(CustomCombinationTest, LeavesOneFilePerCharacterAndHandsOverTheRun) {
  // Only the Chinese characters of the title remain, four of them, so there is one candidate file
  // per character.
  host_.title = QStringLiteral("Ab我爱12小丽!");
  Run();
  ASSERT_TRUE(host_.ended.has_value());
  EXPECT_EQ(host_.ended->CandidateFileCount, 4);
  EXPECT_EQ(host_.ended->Title, QStringLiteral("我爱小丽"));
  EXPECT_EQ(host_.ended->ModeText, QStringLiteral("每句第1字"));
  // File n holds the lines whose first character is the nth title character, in database order.
  // "我" opens two lines.
  const QList<QStringList> expected = {{QStringLiteral("我有三尺琴"), QStringLiteral("我家柱石衰")},
                                       {QStringLiteral("爱客不知疲")},
                                       {QStringLiteral("小山秋桂馥")},
                                       {QStringLiteral("丽日照残春")}};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(ReadCandidateFile(folder_, n), expected[n - 1]) << n;
  // The list is cleared and the custom banner shown first; the end is one call, the last.
  ASSERT_GE(host_.calls.size(), 3);
  EXPECT_EQ(host_.calls[0], QStringLiteral("Clear"));
  EXPECT_EQ(host_.calls[1], QStringLiteral("CustomBanner 1"));
  EXPECT_EQ(host_.calls.last(), QStringLiteral("End"));
  EXPECT_TRUE(host_.calls.contains(QStringLiteral("WriteTitle 我爱小丽")));
  // The caption counts characters done out of the title's length, so it ends at 4/4.
  EXPECT_TRUE(host_.calls.contains(QStringLiteral("Caption 正在进行智能分析 4/4 ...")));
  EXPECT_TRUE(host_.calls.contains(QStringLiteral("Progress 100")));
  // Enabling the window is left to the End call, not made as a separate call.
  EXPECT_FALSE(host_.calls.contains(QStringLiteral("Enable")));  // part of the end
}

TEST_F(CustomCombinationTest, TitleLengthsAndMissingLines) {
  const struct {
    QString title;
    int count;
    QList<int> emptyFiles;
  } cases[] = {
      {QStringLiteral("丽"), 1, {}},
      {QStringLiteral("2024"), 0, {}},     // cleaned empty: no file
      {QStringLiteral("我鹤丽"), 3, {2}},  // 鹤 opens no line: an empty file
  };
  for (const auto& c : cases) {
    host_.calls.clear();
    host_.ended.reset();
    host_.title = c.title;
    // The previous case's files are removed, so the existence checks see only this run's files.
    DeleteCandidateFiles(folder_, 1, 5);
    Run();
    ASSERT_TRUE(host_.ended.has_value()) << c.title.toStdString();
    EXPECT_EQ(host_.ended->CandidateFileCount, c.count) << c.title.toStdString();
    for (int n = 1; n <= 4; ++n) {
      // Exactly files 1 to count exist, so a title cleaned to nothing leaves no file at all.
      EXPECT_EQ(QFile::exists(CandidateFilePath(folder_, n)), n <= c.count) << c.title.toStdString() << n;
    }
    for (int n : c.emptyFiles) EXPECT_TRUE(ReadCandidateFile(folder_, n).isEmpty());
  }
}

// A candidate file that cannot be written is told once; the window still
// gets the run (its lists are then empty), as after a database failure.
TEST_F(CustomCombinationTest, CandidateFileThatCannotBeWrittenIsToldOnce) {
  host_.title = QStringLiteral("我爱小丽");
  const QString failing = CandidateFilePath(folder_, 2);
  {
    // The predicate matches only file 2, so only its close fails, and only while the fault is in
    // scope.
    ScopedFileWriteFault fault({FileWriteFault::Close, 28, 0, [&](const QString& path) { return path == failing; }});
    Run();
  }
  ASSERT_TRUE(host_.ended.has_value());
  // The count stays 4 even though one file failed.
  EXPECT_EQ(host_.ended->CandidateFileCount, 4);
  QStringList notices;
  for (const QString& call : host_.calls) {
    if (call.startsWith(u"Notice ")) notices << call;
  }
  ASSERT_EQ(notices.size(), 1);
  EXPECT_TRUE(notices[0].contains(QStringLiteral("候选诗句文件无法写入"))) << notices[0].toStdString();
  EXPECT_TRUE(notices[0].contains(failing)) << notices[0].toStdString();
  EXPECT_TRUE(notices[0].contains(QStringLiteral("磁盘空间不足"))) << notices[0].toStdString();
  EXPECT_EQ(host_.calls.last(), QStringLiteral("End"));
  // The file that failed is not left behind.
  EXPECT_FALSE(QFile::exists(failing));
}

TEST_F(CustomCombinationTest, StoppedRunLeavesNoFileAndNoHandOver) {
  host_.title = QStringLiteral("我爱小丽");
  // The host abandons the run at its ReadRhyme read, so no files remain and End never comes.
  host_.abandonRead = QStringLiteral("ReadRhyme");
  Run();
  EXPECT_FALSE(host_.ended.has_value());
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(folder_, n)));
}

}  // namespace
}  // namespace lunavex
