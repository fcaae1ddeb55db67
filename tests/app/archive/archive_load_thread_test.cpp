// The list loader: batches on the window thread, the latest load wins.
#include <gtest/gtest.h>

#include <functional>

#include "app/archive/archive_load_thread.h"
#include "common/archive_fixture.h"
#include "common/wait_for.h"

namespace lunavex {
namespace {

using testing_support::RunEventsFor;
using testing_support::WaitFor;

constexpr int kRows = 2000;

class ArchiveLoadThreadTest : public testing_support::ArchiveDatabaseTest {
 protected:
  void SetUp() override {
    ArchiveDatabaseTest::SetUp();
    ASSERT_TRUE(testing_support::ExecOutside(
        path,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\") SELECT i, '诗\r\n' FROM n"));
    loader = std::make_unique<ArchiveLoadThread>(database, ArchiveLoadOptions{10, 10});
    QObject::connect(loader.get(), &ArchiveLoadThread::Cleared, [this] {
      ++cleared;
      rows.clear();
    });
    QObject::connect(loader.get(), &ArchiveLoadThread::RowsArrived,
                     [this](const QList<ArchiveListRow>& batch, int, int) {
                       rows += batch;
                       if (onBatch) onBatch();
                     });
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
    return WaitFor([&] { return finished >= count; }) && finished == count;
  }

  std::unique_ptr<ArchiveLoadThread> loader;
  std::function<void()> onBatch;  // after each batch has reached the list
  QList<ArchiveListRow> rows;
  int cleared = 0;
  int finished = 0;
  ArchiveResult last;
};

TEST_F(ArchiveLoadThreadTest, RowsOfAStoppedLoadNeverReachTheList) {
  // A new load is asked for as the first batch of the first two loads
  // arrives: the rest of their batches is on its way or waits in the queue.
  int restarts = 0;
  onBatch = [&] {
    if (restarts < 2 && rows.size() == 10) {
      ++restarts;
      loader->Start();
      EXPECT_TRUE(loader->Loading());
    }
  };
  loader->Start();
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(cleared, 3);
  EXPECT_TRUE(last.Ok);
  EXPECT_FALSE(loader->Loading());
  ASSERT_EQ(rows.size(), kRows);
  for (int i = 0; i < kRows; ++i) {
    ASSERT_EQ(rows[i].Number, QString::number(i + 1));
    ASSERT_EQ(rows[i].Title, QString::number(i + 1));
  }
  EXPECT_EQ(rows[0].Poem, "诗 ");
  // Nothing comes after the end.
  RunEventsFor(50);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(rows.size(), kRows);
}

TEST_F(ArchiveLoadThreadTest, AFailedLoadEndsWithItsText) {
  ASSERT_TRUE(testing_support::ExecOutside(path, "DROP TABLE \"table诗词存档\""));
  loader->Start();
  ASSERT_TRUE(WaitFinished(1));
  EXPECT_FALSE(last.Ok);
  EXPECT_TRUE(last.ErrorText.startsWith("没能读出诗词存档。"));
  EXPECT_TRUE(rows.isEmpty());
}

TEST_F(ArchiveLoadThreadTest, GoingAwayDuringALoadLeavesNothingBehind) {
  loader->Start();
  // The worker has just begun: what it posts from now on, and what it has
  // posted already, goes with the loader.
  loader.reset();
  StopAllThreads();
  RunEventsFor(50);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(rows.isEmpty());
}

}  // namespace
}  // namespace lunavex
