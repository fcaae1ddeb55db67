/*
 * Writes one candidate file per title character by querying the database in title order. An
 * earlier character at the same position has its bytes reused instead of being queried again.
 * Progress and stop checks go through the request's callbacks. A stop or a failed write ends the
 * loop, and FilesWritten tells the caller which files to delete.
 */
#include "generation/candidate_collection.h"

#include <QHash>

#include <utility>

#include "generation/candidate_file.h"
#include "generation/poem_query.h"
#include "platform/checked_file.h"

namespace lunavex {

QString CandidateWriteFailureText(const QString& path, const QString& reason) {
  return QStringLiteral(
             "候选诗句文件无法写入：\n%1\n（%2）\n\n"
             "本次生成因此没有结果。请腾出磁盘空间或检查数据文件夹后再试。")
      .arg(path, reason);
}

CandidateCollection CollectCandidates(DatabaseConnection& db, const CandidateCollectionRequest& request) {
  CandidateCollection result;
  // e is both the number of title characters and the number of files. With e of 0 the loop never
  // runs and an empty collection comes back.
  const int e = static_cast<int>(request.Characters.size());
  const auto stopping = [&request] { return request.StopRequested && request.StopRequested(); };
  CandidateLineQuery query;
  query.Kind = request.Kind;
  query.Homophone = request.Homophone;
  query.TitleLength = e;
  // Query progress is passed on only while no stop is pending, so a stopping run's bar moves no
  // further.
  query.Progress = [&request, &stopping](int value) {
    if (request.Progress && !stopping()) request.Progress(value);
  };
  // A character queried before at the same position has the same lines: its
  // file gets the first one's bytes again, without a query.
  QHash<std::pair<QString, int>, QByteArray> firstBytes;
  const auto write = [&](int j, const QByteArray& bytes) {
    const FileWriteResult written = WriteCandidateFileBytes(request.Folder, j, bytes);
    // FilesWritten is set before the result is checked, so a file that failed to write is still
    // counted and still deleted by the caller.
    result.FilesWritten = j;
    if (written) return true;
    result.WriteFailed = true;
    result.WriteError = CandidateWriteFailureText(CandidateFilePath(request.Folder, j), written.Reason);
    return false;
  };
  for (int j = 1; j <= e; ++j) {
    if (stopping()) {
      result.Stopped = true;
      return result;
    }
    if (request.BeforeCharacter) request.BeforeCharacter(j, e);
    query.Character = request.Characters[j - 1];
    // A character with no position given is queried at position 1.
    query.Position = j - 1 < request.Positions.size() ? request.Positions[j - 1] : 1;
    query.CharacterIndex = j;
    const auto key = std::make_pair(query.Character, query.Position);
    if (const auto earlier = firstBytes.constFind(key); earlier != firstBytes.cend()) {
      // The bar shows j/e of the title: with 4 characters, the third reports 75.
      if (request.Progress) request.Progress(static_cast<int>(double(j) / e * 100));
      if (!write(j, *earlier)) return result;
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
    const QByteArray bytes = CandidateFileBytes(found.Lines);
    // A full disk or a folder in the way: the later files would fail alike.
    if (!write(j, bytes)) return result;
    // Only results without a query error are cached, so a character whose query failed is queried
    // again at its next occurrence.
    if (found.Error.isEmpty()) firstBytes.insert(key, bytes);
  }
  return result;
}

}  // namespace lunavex
