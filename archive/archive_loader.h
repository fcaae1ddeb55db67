#pragma once
// Reading the archive for its list, on a worker: the rows come page by page
// and are handed on in batches, a small first one so that the list shows
// rows at once. The worker's stop flag is checked between pages and batches.
#include <QList>

#include <functional>

#include "archive/archive_store.h"
#include "archive/archive_texts.h"

namespace lunavex {

class DatabaseConnection;

struct ArchiveLoadBatch {
  QList<ArchiveListRow> Rows;  // numbered on from the rows handed on before
  int Loaded = 0;              // rows handed on so far, this batch included
  int Total = 0;               // rows in the table when the load began
};

struct ArchiveLoadOptions {
  int FirstBatch = 100;
  int Batch = 500;
};

// Counts the rows, then hands every row on in id order. Rows added while
// the load runs come at its end; Total stays the count at the start. Ends
// early, with Ok, when stopRequested says so. A failed read ends the load
// with its error; the rows handed on before stay valid.
ArchiveResult LoadArchiveRows(DatabaseConnection& database, const std::function<bool()>& stopRequested,
                              const std::function<void(ArchiveLoadBatch&& batch)>& deliver,
                              ArchiveLoadOptions options = {});

}  // namespace lunavex
