#pragma once
// What the generation benchmarks share: the inline worker and the long titles
// they run.
#include <QString>

#include "bench/inline_worker.h"
#include "platform/database.h"

namespace lunavex {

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
