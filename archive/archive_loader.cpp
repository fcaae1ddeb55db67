/*
 * Counts the archive rows once, then reads them in id order with keyset paging. Each page asks
 * ListArchiveRecords for ids above the last id seen, numbers its rows on from the previous pages,
 * and hands them to deliver as one batch with the running count and the starting total.
 */
#include "archive/archive_loader.h"

#include <algorithm>

namespace lunavex {

ArchiveResult LoadArchiveRows(DatabaseConnection& database, const std::function<bool()>& stopRequested,
                              const std::function<void(ArchiveLoadBatch&& batch)>& deliver,
                              ArchiveLoadOptions options) {
  const auto stopped = [&] { return stopRequested && stopRequested(); };
  int total = 0;
  if (ArchiveResult counted = CountArchiveRecords(database, &total); !counted) return counted;

  int loaded = 0;
  qint64 after = 0;
  // Both sizes are raised to at least 1, because a page of zero rows would read as an empty table
  // and end the load at once.
  int want = std::max(1, options.FirstBatch);
  for (;;) {
    if (stopped()) break;
    QList<ArchiveRecord> records;
    ArchiveResult page = ListArchiveRecords(database, after, want, &records);
    if (!page) return page;
    if (records.isEmpty()) break;
    after = records.last().Id;
    ArchiveLoadBatch batch;
    batch.Rows.reserve(records.size());
    for (const ArchiveRecord& record : records) batch.Rows.append(MakeArchiveListRow(record, ++loaded));
    batch.Loaded = loaded;
    batch.Total = total;
    // A stop noticed here drops the batch just built, so nothing is handed on after the stop.
    if (stopped()) break;
    deliver(std::move(batch));
    // A short page means no rows remain: 10,000 rows read as 100, then 19 pages of 500, then 400,
    // which ends the loop without another query.
    if (records.size() < want) break;
    want = std::max(1, options.Batch);
  }
  ArchiveResult result;
  result.Ok = true;
  result.Rows = loaded;
  return result;
}

}  // namespace lunavex
