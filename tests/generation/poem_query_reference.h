#pragma once
// The candidate query written plainly with LIKE patterns over every row, the
// reference that QueryCandidateLines must equal in lines and progress.
#include <QString>
#include <QStringList>

#include <vector>

#include "generation/poem_query.h"

namespace testing_support {

struct ReferenceLines {
  QStringList lines;
  std::vector<int> progress;  // the values QueryCandidateLines reports, in order
  QString error;
};

// query.Progress is not called; the values go into the result.
ReferenceLines ReferenceCandidateLines(const QString& databasePath, const lunavex::CandidateLineQuery& query);

}  // namespace testing_support
