/*
 * Tests for taking a run's candidate files into a shared CandidateSet and loading the lines for
 * one poem line from it. Each test points the global data folder at a fresh scratch folder and
 * restores it afterwards. Taking reads the raw bytes of files 1 to the count and deletes them.
 * LoadCandidateLines then decodes them, filters by rhyme class on restricted lines when asked, and
 * shuffles with a RandomSource, giving nothing when its stop callback says stop. The thread entry,
 * the relaxation rule and the three text forms of a result are tested too.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <atomic>

#include "common/scratch.h"
#include "common/small_disk.h"
#include "core/globals.h"
#include "generation/candidate_file.h"
#include "generation/candidate_load.h"
#include "generation/rhyme.h"
#include "generation/shuffle.h"

namespace lunavex {
namespace {

class CandidateLoadTest : public testing::Test {
 protected:
  void SetUp() override {
    // DataFolder is process-wide, so it is saved and restored to keep tests independent.
    saved_ = Globals().DataFolder;
    Globals().DataFolder = testing_support::NewScratchFolder("load") + "/";
  }
  void TearDown() override { Globals().DataFolder = saved_; }

  // The list item at index n-1 is written as file n, and exactly that many files are taken, so the
  // set's file order follows the list.
  static std::shared_ptr<const CandidateSet> Set(const QList<QStringList>& files) {
    for (int n = 1; n <= files.size(); ++n) EXPECT_TRUE(WriteCandidateFile(Globals().DataFolder, n, files[n - 1]));
    return TakeCandidateFiles(Globals().DataFolder, static_cast<int>(files.size()));
  }

  // The stop callback never stops, so a missing result counts as a failure. The fields are line
  // number, filter flag and the first line's rhyme class, in that order.
  static QList<CandidateLine> Load(const CandidateSet& set, int line, bool filter, int firstClass) {
    RandomSource random;
    const auto lines = LoadCandidateLines(set, {line, filter, firstClass}, random, [] { return false; });
    EXPECT_TRUE(lines.has_value());
    return lines.value_or(QList<CandidateLine>{});
  }

  // The list is sorted, so comparisons ignore the shuffled order.
  static QStringList Stored(const QList<CandidateLine>& lines) {
    QStringList out;
    for (const CandidateLine& l : lines) out << l.Stored;
    out.sort();
    return out;
  }

 private:
  QString saved_;
};

TEST_F(CandidateLoadTest, TakingReadsTheRunsFilesAndDeletesThem) {
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, {QStringLiteral("我有三尺琴")}));
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 2, {}));
  // A stale file of an earlier, longer run.
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 4, {QStringLiteral("丽日照残春")}));
  // Taking 3 reads and deletes files 1 to 3 only. The stale file 4 stays and is not read.
  const auto set = TakeCandidateFiles(Globals().DataFolder, 3);
  EXPECT_EQ(set->LineCount, 3);
  // FileBytes has one entry per number, including file 3, which was never written, as an empty
  // array.
  ASSERT_EQ(set->FileBytes.size(), 3);
  EXPECT_EQ(set->FileBytes[0], QByteArray("\xCE\xD2\xD3\xD0\xC8\xFD\xB3\xDF\xC7\xD9\r\n"));
  EXPECT_TRUE(set->FileBytes[1].isEmpty());
  EXPECT_TRUE(set->FileBytes[2].isEmpty());  // missing
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFile::exists(CandidateFilePath(Globals().DataFolder, n))) << n;
  EXPECT_TRUE(QFile::exists(CandidateFilePath(Globals().DataFolder, 4)));
  EXPECT_TRUE(Load(*set, 4, false, 0).isEmpty());
}

// Closing the window takes the files; a FIFO among them reads as an empty
// list instead of holding the close for ever.
TEST_F(CandidateLoadTest, AFifoAmongTheFilesReadsAsEmpty) {
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, {QStringLiteral("我有三尺琴")}));
  const QString fifo = CandidateFilePath(Globals().DataFolder, 2);
  ASSERT_TRUE(testing_support::MakeFifo(fifo));
  std::shared_ptr<const CandidateSet> set;
  EXPECT_TRUE(
      testing_support::ReturnsWithoutWaitingOnFifo(fifo, [&] { set = TakeCandidateFiles(Globals().DataFolder, 2); }));
  ASSERT_TRUE(set);
  ASSERT_EQ(set->FileBytes.size(), 2);
  EXPECT_FALSE(set->FileBytes[0].isEmpty());
  EXPECT_TRUE(set->FileBytes[1].isEmpty());
}

TEST_F(CandidateLoadTest, AnEmptyTitleReadsNoFileAtAll) {
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, {QStringLiteral("我有三尺琴")}));
  // A count of 0 reads and deletes nothing, so file 1 is still on disk.
  const auto set = TakeCandidateFiles(Globals().DataFolder, 0);
  EXPECT_EQ(set->LineCount, 0);
  EXPECT_TRUE(Load(*set, 1, false, 0).isEmpty());
  EXPECT_TRUE(QFile::exists(CandidateFilePath(Globals().DataFolder, 1)));
}

TEST_F(CandidateLoadTest, RestrictedLines) {
  const struct {
    int lineCount;
    QList<int> restricted;
  } cases[] = {{1, {}}, {2, {2}}, {3, {2, 3}}, {4, {2, 4}}, {5, {2, 4, 5}}, {7, {2, 4, 6, 7}}};
  for (const auto& c : cases) {
    QList<int> restricted;
    for (int line = 1; line <= c.lineCount; ++line) {
      if (IsRhymeRestrictedLine(line, c.lineCount)) restricted << line;
    }
    EXPECT_EQ(restricted, c.restricted) << c.lineCount;
  }
}

TEST_F(CandidateLoadTest, FilterKeepsTheFirstLinesRhymeOnRestrictedLinesOnly) {
  // 春 chun and 云 yun: class 15; 情 qing: 17; 恨 hen (15) is shown as 横 heng (17).
  const QStringList lines = {QStringLiteral("爱客不知春"), QStringLiteral("爱日扬江云"), QStringLiteral("爱人亦多情"),
                             QStringLiteral("爱而生此恨")};
  ASSERT_EQ(GetRhymeClass(QStringLiteral("春")), 15);
  ASSERT_EQ(GetRhymeClass(QStringLiteral("横")), 17);
  // The same four lines go in every file, so any line from 1 to 4 loads all four.
  const auto set = Set({lines, lines, lines, lines});
  const QStringList rhyming = {QStringLiteral("爱客不知春"), QStringLiteral("爱日扬江云"),
                               QStringLiteral("爱而生此恨")};
  QStringList all = lines;
  all.sort();
  QStringList sortedRhyming = rhyming;
  sortedRhyming.sort();
  EXPECT_EQ(Stored(Load(*set, 2, true, 15)), sortedRhyming);
  EXPECT_EQ(Stored(Load(*set, 4, true, 15)), sortedRhyming);
  EXPECT_EQ(Stored(Load(*set, 3, true, 15)), all);  // odd and not last
  EXPECT_EQ(Stored(Load(*set, 1, true, 15)), all);
  EXPECT_EQ(Stored(Load(*set, 2, false, 15)), all);  // filter off

  // The list shows the cleaned line; the test used the stored one.
  for (const CandidateLine& line : Load(*set, 2, true, 15)) {
    if (line.Stored.endsWith(u'恨'))
      EXPECT_EQ(line.Shown, QStringLiteral("爱而生此横"));
    else
      EXPECT_EQ(line.Shown, line.Stored);
  }
}

TEST_F(CandidateLoadTest, EachLoadIsANewOrderOfTheSameLines) {
  QStringList lines;
  // With 200 distinct lines, two loads giving the same order by chance is very unlikely.
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("行%1").arg(i, 3, 10, QLatin1Char('0'));
  const auto set = Set({lines});
  const QList<CandidateLine> first = Load(*set, 1, false, 0);
  const QList<CandidateLine> second = Load(*set, 1, false, 0);
  EXPECT_EQ(Stored(first), Stored(second));
  EXPECT_EQ(Stored(first).size(), 200);
  // This compares the unsorted lists, so the order itself must differ.
  EXPECT_NE(first, second);
}

TEST_F(CandidateLoadTest, AStoppedLoadGivesNothing) {
  const auto set = Set({{QStringLiteral("我有三尺琴")}});
  RandomSource random;
  // A stop seen at once gives no value rather than an empty list.
  EXPECT_FALSE(LoadCandidateLines(*set, {1, false, 0}, random, [] { return true; }).has_value());
}

TEST_F(CandidateLoadTest, ThreadEntryDeliversTheWholeListOnceOrNothingWhenStopped) {
  const auto set = Set({{QStringLiteral("我有三尺琴"), QStringLiteral("我家柱石衰")}});
  std::atomic<int> deliveries{0};
  QList<CandidateLine> delivered;
  WorkerHandle handle;
  ASSERT_TRUE(StartThread(CandidateLoadThreadEntry(set, {1, false, 0},
                                                   [&](QList<CandidateLine> lines) {
                                                     delivered = std::move(lines);
                                                     ++deliveries;
                                                   }),
                          &handle, true));
  handle->Join();
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(Stored(delivered), (QStringList{QStringLiteral("我家柱石衰"), QStringLiteral("我有三尺琴")}));

  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        // The stop is requested before the entry runs, so this run must not deliver, and the count
        // stays at 1.
        self.RequestStop();
        CandidateLoadThreadEntry(set, {1, false, 0}, [&](QList<CandidateLine>) { ++deliveries; })(self);
      },
      &handle, true));
  handle->Join();
  EXPECT_EQ(deliveries, 1);
}

TEST_F(CandidateLoadTest, RelaxationOnceAndCarried) {
  const struct {
    int items;
    int relaxedBefore;
    bool reload;
    int relaxedAfter;
  } cases[] = {
      {19, 0, true, 1},   // short: reload once without the filter
      {19, 1, false, 1},  // still short after relaxing: keep, stay relaxed
      {20, 1, false, 0},  // long enough: the filter comes back
      {20, 0, false, 0}, {0, 0, true, 1},
  };
  for (const auto& c : cases) {
    int relaxed = c.relaxedBefore;
    // Under 20 items with nothing relaxed means reload once and mark relaxed. Under 20 while
    // relaxed keeps the result. 20 or more clears the mark without reloading.
    EXPECT_EQ(TakeRelaxationStep(c.items, relaxed), c.reload) << c.items << " " << c.relaxedBefore;
    EXPECT_EQ(relaxed, c.relaxedAfter) << c.items << " " << c.relaxedBefore;
  }
}

TEST_F(CandidateLoadTest, TextForms) {
  // The box text has "\n" between lines and spaces inside a line.
  const QString box = QStringLiteral("我有三尺琴\n爱客 不知疲\n");
  EXPECT_EQ(ResultTextWithCrlf(box), QStringLiteral("我有三尺琴\r\n爱客 不知疲\r\n"));
  // Each newline becomes a space, and the trailing one stays.
  EXPECT_EQ(ShareTextOfResult(box), QStringLiteral("我有三尺琴 爱客 不知疲 "));
  // Spaces break lines too, and every piece ends in CRLF.
  EXPECT_EQ(CardTextOfResult(box), QStringLiteral("我有三尺琴\r\n爱客\r\n不知疲\r\n"));
}

}  // namespace
}  // namespace lunavex
