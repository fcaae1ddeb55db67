// The list's texts for stored rows, and reading the list in batches.
#include <gtest/gtest.h>

#include "archive/archive_loader.h"
#include "archive/archive_texts.h"
#include "common/archive_fixture.h"

namespace lunavex {
namespace {

TEST(ArchiveTexts, TimeTemplateTakesThePartsAndPadsTheFlaggedOnes) {
  const struct {
    QDateTime time;
    const char* templateText;
    bool pads[5];
    const char* expected;
  } cases[] = {
      {QDateTime(QDate(2017, 7, 31), QTime(9, 5, 3)),
       kArchiveTimeTemplate,
       {true, true, true, true, false},
       "2017-07-31 09:05"},
      {QDateTime(QDate(2017, 12, 1), QTime(23, 59, 59)),
       kArchiveTimeTemplate,
       {true, true, true, true, false},
       "2017-12-01 23:59"},
      {QDateTime(QDate(2017, 7, 1), QTime(9, 5, 3)),
       kArchiveTimeTemplate,
       {false, false, false, false, false},
       "2017-7-1 9:5"},
      {QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)),
       "{秒}{秒}/{分}/{年}",
       {true, true, true, false, true},
       "0505/4/2020"},
  };
  // The five flags pad parts ending with the minute and the second: the fourth case, with the
  // minute unflagged and the second flagged, gives a bare minute and a padded second, and its
  // seconds placeholder appears twice and is filled both times.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatTimeTemplate(c.time, QString::fromUtf8(c.templateText), c.pads[0], c.pads[1], c.pads[2], c.pads[3],
                                 c.pads[4]),
              QString::fromUtf8(c.expected));
  }
}

TEST(ArchiveTexts, PadsOnlyOneByteTexts) {
  EXPECT_EQ(PadToTwoDigits("7"), "07");
  EXPECT_EQ(PadToTwoDigits("12"), "12");
  // An empty text stays empty.
  EXPECT_EQ(PadToTwoDigits(""), "");
  EXPECT_EQ(PadToTwoDigits("年"), "年");  // two bytes
}

TEST(ArchiveTexts, ListRowShowsSpacesTheDefaultModeAndTheMinute) {
  ArchiveRecord crlf{7, "我爱小丽", "我见青山\r\n爱花常向\r\n", QDateTime(QDate(2017, 7, 31), QTime(9, 5, 3)), ""};
  const ArchiveListRow row = MakeArchiveListRow(crlf, 3);
  // The number passed in becomes the first column and the record id the last; CRLF line ends turn
  // into spaces, the empty mode shows as a default mode text, and the time is cut to the minute.
  EXPECT_EQ(row, (ArchiveListRow{"3", "我爱小丽", "我见青山 爱花常向 ", "每句第1字", "2017-07-31 09:05", "7"}));

  ArchiveRecord spaces = crlf;
  spaces.Poem = "我见青山 爱花常向 ";
  spaces.Mode = "从第1字递增[顺序]";
  spaces.SavedAt = QDateTime();
  const ArchiveListRow other = MakeArchiveListRow(spaces, 1);
  EXPECT_EQ(other.Poem, row.Poem);
  EXPECT_EQ(other.Mode, "从第1字递增[顺序]");
  // A record with no valid time shows an empty time column.
  EXPECT_EQ(other.Time, "");
}

using ArchiveLoaderTest = testing_support::ArchiveDatabaseTest;

TEST_F(ArchiveLoaderTest, HandsEveryRowOnInNumberedBatches) {
  for (int i = 1; i <= 250; ++i) ASSERT_TRUE(AddArchiveRecord(database, QString::number(i), "诗\r\n", "").Ok);
  QList<ArchiveLoadBatch> batches;
  const ArchiveResult result =
      LoadArchiveRows(database, {}, [&](ArchiveLoadBatch&& batch) { batches.append(std::move(batch)); }, {100, 120});
  ASSERT_TRUE(result.Ok);
  EXPECT_EQ(result.Rows, 250);
  ASSERT_EQ(batches.size(), 3);
  EXPECT_EQ(batches[0].Rows.size(), 100);
  EXPECT_EQ(batches[1].Rows.size(), 120);
  EXPECT_EQ(batches[2].Rows.size(), 30);
  int number = 0;
  for (const ArchiveLoadBatch& batch : batches) {
    EXPECT_EQ(batch.Total, 250);
    for (const ArchiveListRow& row : batch.Rows) {
      ++number;
      // Numbers run on across batches instead of restarting, and Loaded is the running count after
      // each batch.
      EXPECT_EQ(row.Number, QString::number(number));
      EXPECT_EQ(row.Title, QString::number(number));
      EXPECT_EQ(row.Poem, "诗 ");
    }
    EXPECT_EQ(batch.Loaded, number);
  }
  EXPECT_EQ(number, 250);
}

TEST_F(ArchiveLoaderTest, StopsBetweenBatchesAndLoadsAnEmptyArchive) {
  int delivered = 0;
  ASSERT_TRUE(LoadArchiveRows(database, {}, [&](ArchiveLoadBatch&&) { ++delivered; }).Ok);
  // An empty archive delivers no batch at all and still succeeds.
  EXPECT_EQ(delivered, 0);

  for (int i = 1; i <= 50; ++i) ASSERT_TRUE(AddArchiveRecord(database, QString::number(i), "诗 ", "").Ok);
  bool stop = false;
  const ArchiveResult result = LoadArchiveRows(
      database, [&] { return stop; },
      [&](ArchiveLoadBatch&& batch) {
        ++delivered;
        // The stop check is consulted between batches, so setting it in the first delivery ends
        // the load after 10 rows, and a stopped load still counts as Ok.
        stop = true;
        EXPECT_EQ(batch.Rows.size(), 10);
      },
      {10, 10});
  EXPECT_TRUE(result.Ok);
  EXPECT_EQ(result.Rows, 10);
  EXPECT_EQ(delivered, 1);
}

TEST_F(ArchiveLoaderTest, AFailedReadEndsTheLoadWithItsText) {
  ASSERT_TRUE(testing_support::ExecOutside(path, "DROP TABLE \"table诗词存档\""));
  int delivered = 0;
  const ArchiveResult result = LoadArchiveRows(database, {}, [&](ArchiveLoadBatch&&) { ++delivered; });
  EXPECT_FALSE(result.Ok);
  EXPECT_TRUE(result.ErrorText.startsWith("没能读出诗词存档。")) << result.ErrorText.toStdString();
  // The failure comes before any batch is handed on.
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace lunavex
