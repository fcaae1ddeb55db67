#include "generation/candidate_collection.h"

#include <QHash>

#include <utility>

#include "generation/candidate_file.h"
#include "generation/poem_query.h"

namespace lunavex {

CandidateCollection CollectCandidates(DatabaseConnection& db, const CandidateCollectionRequest& request) {
  CandidateCollection result;
  const int e = static_cast<int>(request.Characters.size());
  const auto stopping = [&request] { return request.StopRequested && request.StopRequested(); };
  CandidateLineQuery query;
  query.Kind = request.Kind;
  query.Homophone = request.Homophone;
  query.TitleLength = e;
  query.Progress = [&request, &stopping](int value) {
    if (request.Progress && !stopping()) request.Progress(value);
  };
  // A character queried before at the same position has the same lines: its
  // file is copied from the first one's.
  QHash<std::pair<QString, int>, int> firstFile;
  for (int j = 1; j <= e; ++j) {
    if (stopping()) {
      result.Stopped = true;
      return result;
    }
    if (request.BeforeCharacter) request.BeforeCharacter(j, e);
    query.Character = request.Characters[j - 1];
    query.Position = j - 1 < request.Positions.size() ? request.Positions[j - 1] : 1;
    query.CharacterIndex = j;
    const auto key = std::make_pair(query.Character, query.Position);
    if (const auto earlier = firstFile.constFind(key);
        earlier != firstFile.cend() && CopyCandidateFile(request.Folder, *earlier, j)) {
      if (request.Progress) request.Progress(static_cast<int>(double(j) / e * 100));
      result.FilesWritten = j;
      continue;
    }
    const CandidateLines found = QueryCandidateLines(db, query);
    if (stopping()) {
      result.Stopped = true;
      return result;
    }
    if (request.Progress) request.Progress(static_cast<int>(double(j) / e * 100));
    if (result.DatabaseError.isEmpty()) result.DatabaseError = found.Error;
    if (found.Lines.isEmpty() && !result.WithoutLines.contains(query.Character)) {
      result.WithoutLines << query.Character;
    }
    if (WriteCandidateFile(request.Folder, j, found.Lines)) {
      if (found.Error.isEmpty()) firstFile.insert(key, j);
    } else {
      result.WriteFailed = true;
    }
    result.FilesWritten = j;
  }
  return result;
}

}  // namespace lunavex
