// The list loader: batches on the window thread, the latest load wins.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "app/archive/archive_load_thread.h"
#include "common/archive_fixture.h"

namespace lunavex {
namespace {

constexpr int kRows = 2000;

class ArchiveLoadThreadTest : public testing_archive::ArchiveDatabaseTest {
 protected:
  void SetUp() override {
    ArchiveDatabaseTest::SetUp();
    ASSERT_TRUE(testing_archive::ExecOutside(
        path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\") SELECT i, '诗\r\n' FROM n"));
    loader = std::make_unique<ArchiveLoadThread>(database, ArchiveLoadOptions{10, 10});
    QObject::connect(loader.get(), &ArchiveLoadThread::Cleared, [this] {
      ++cleared;
      rows.clear();
    });
    QObject::connect(loader.get(), &ArchiveLoadThread::RowsArrived,
                     [this](const QList<ArchiveListRow>& batch, int, int) { rows += batch; });
    QObject::connect(loader.get(), &ArchiveLoadThread::Finished, [this](const ArchiveResult& result) {
      ++finished;
      last = result;
    });
  }
  void TearDown() override {
    loader.reset();
    StopAllThreads();
  }
  bool WaitFinished(int count) {
    QDeadlineTimer deadline(30000);
    while (finished < count && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return finished == count;
  }

  std::unique_ptr<ArchiveLoadThread> loader;
  QList<ArchiveListRow> rows;
  int cleared = 0;
  int finished = 0;
  ArchiveResult last;
};

TEST_F(ArchiveLoadThreadTest, RowsOfAStoppedLoadNeverReachTheList) {
  loader->Start();
  // The worker posts batches meanwhile; they wait in the queue.
  QThread::msleep(60);
  loader->Start();
  QThread::msleep(30);
  loader->Start();
  EXPECT_EQ(cleared, 3);
  EXPECT_TRUE(loader->Loading());
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_TRUE(last.Ok);
  EXPECT_FALSE(loader->Loading());
  ASSERT_EQ(rows.size(), kRows);
  for (int i = 0; i < kRows; ++i) {
    ASSERT_EQ(rows[i].Number, QString::number(i + 1));
    ASSERT_EQ(rows[i].Title, QString::number(i + 1));
  }
  EXPECT_EQ(rows[0].Poem, "诗 ");
  // Nothing comes after the end.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(rows.size(), kRows);
}

TEST_F(ArchiveLoadThreadTest, AFailedLoadEndsWithItsText) {
  ASSERT_TRUE(testing_archive::ExecOutside(path, "DROP TABLE \"table诗词存档\""));
  loader->Start();
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_FALSE(last.Ok);
  EXPECT_TRUE(last.ErrorText.startsWith("没能读出诗词存档。"));
  EXPECT_TRUE(rows.isEmpty());
}

TEST_F(ArchiveLoadThreadTest, GoingAwayDuringALoadLeavesNothingBehind) {
  loader->Start();
  QThread::msleep(20);
  loader.reset();  // batches already posted go with it
  StopAllThreads();
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace lunavex
