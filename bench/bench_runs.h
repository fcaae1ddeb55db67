#pragma once
// What the generation benchmarks share: a worker that runs a routine on the
// benchmark's own thread, and the long titles they run.
#include <QString>

#include "platform/database.h"
#include "platform/threads.h"

namespace lunavex {

// The run on the benchmark's own thread, never told to stop.
class InlineWorker final : public WorkerThread {
 public:
  bool StopRequested() const override { return false; }
  void RequestStop() override {}
  bool Finished() const override { return false; }
  void Join() override {}
};

// The first characters of every 97th five-character line of db, in id
// order: a title with the characters of ordinary text, many of them
// different. Shorter when the table has too few lines.
inline QString LongTitle(DatabaseConnection& db, int length) {
  RecordSet records;
  records.Bind(db);
  QString title;
  if (!records.Open(QStringLiteral("SELECT \"诗句的字1\" AS cell FROM wuyan WHERE id % 97 = 0 ORDER BY id LIMIT ?"),
                    RecordSource::SqlText, {length})) {
    return title;
  }
  for (; !records.Eof(); records.MoveNext()) title += records.ReadText(QStringLiteral("cell")).left(1);
  return title;
}

}  // namespace lunavex
