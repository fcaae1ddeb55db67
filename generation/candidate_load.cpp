/*
 * Turns a run's candidate files into an in-memory set and per-line candidate lists for the
 * custom-combination window. It also holds the rhyme relaxation rule and the text forms of the
 * result box. TakeCandidateFiles reads the files and then deletes them. LoadCandidateLines decodes
 * one file's bytes, shuffles them, may filter them by rhyme, and pairs each line with its
 * ill-omen-filtered form. CandidateLoadThreadEntry runs that load on a worker and delivers only
 * loads that were not stopped.
 */
#include "generation/candidate_load.h"

#include "generation/candidate_file.h"
#include "generation/ill_omen_filter.h"
#include "generation/rhyme.h"
#include "generation/shuffle.h"
#include "platform/gbk.h"

namespace lunavex {

namespace {
// The stop flag is looked at once per this many lines.
constexpr int kLinesBetweenStopChecks = 512;
const QString kCrlf = QStringLiteral("\r\n");
}  // namespace

std::shared_ptr<const CandidateSet> TakeCandidateFiles(const QString& folder, int count) {
  auto set = std::make_shared<CandidateSet>();
  set->LineCount = std::max(count, 0);
  // Every file is read before any is deleted.
  for (int n = 1; n <= set->LineCount; ++n) set->FileBytes << ReadCandidateFileBytes(folder, n);
  DeleteCandidateFiles(folder, 1, set->LineCount);
  return set;
}

bool IsRhymeRestrictedLine(int line, int lineCount) { return line >= 2 && (line % 2 == 0 || line == lineCount); }

std::optional<QList<CandidateLine>> LoadCandidateLines(const CandidateSet& candidates,
                                                       const CandidateLoadRequest& request, RandomSource& random,
                                                       const std::function<bool()>& stopped) {
  QList<CandidateLine> result;
  // An out-of-range line gives an empty list, not nullopt.
  if (request.Line < 1 || request.Line > candidates.LineCount) return result;
  QStringList lines = SplitCrlfLines(gbk::Decode(candidates.FileBytes.value(request.Line - 1)));
  if (stopped()) return std::nullopt;
  random.Seed();
  ShuffleLineList(lines, random);
  const bool filter = request.RhymeFilter && IsRhymeRestrictedLine(request.Line, candidates.LineCount);
  result.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i % kLinesBetweenStopChecks == 0 && stopped()) return std::nullopt;
    const QString& line = lines[i];
    // Only the last character decides the rhyme class.
    if (filter && GetRhymeClass(line.right(1)) != request.FirstLineRhymeClass) continue;
    result.append({FilterIllOmenedCharacters(line), line});
  }
  if (stopped()) return std::nullopt;
  return result;
}

ThreadRoutine CandidateLoadThreadEntry(std::shared_ptr<const CandidateSet> candidates, CandidateLoadRequest request,
                                       std::function<void(QList<CandidateLine> lines)> deliver) {
  return [candidates = std::move(candidates), request, deliver = std::move(deliver)](WorkerThread& self) {
    RandomSource random;
    std::optional<QList<CandidateLine>> lines =
        LoadCandidateLines(*candidates, request, random, [&self] { return self.StopRequested(); });
    // The flag is checked again after the load, so a load stopped at its very end delivers
    // nothing.
    if (lines && !self.StopRequested()) deliver(std::move(*lines));
  };
}

// A list shorter than kEnoughCandidates turns relaxation on once and asks for a reload. A long
// list resets it to 0. For example, 12 items with relaxed 0 set relaxed to 1 and return true.
// Another 12 then return false.
bool TakeRelaxationStep(int itemCount, int& relaxed) {
  if (itemCount >= kEnoughCandidates) {
    relaxed = 0;
    return false;
  }
  if (relaxed == 0) {
    relaxed = 1;
    return true;
  }
  return false;
}

QString ResultTextWithCrlf(const QString& boxText) {
  QString text = boxText;
  return text.replace(QLatin1Char('\n'), kCrlf);
}

QString ShareTextOfResult(const QString& boxText) {
  QString text = boxText;
  return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString CardTextOfResult(const QString& boxText) {
  QString text = boxText;
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Newlines become blanks first, so both line breaks and blanks end up as CRLF.
  return text.replace(QLatin1Char(' '), kCrlf);
}

}  // namespace lunavex
