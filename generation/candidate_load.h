#pragma once
// The custom-combination window's candidates: the candidate files of one run
// taken into memory, and the candidates of one line shuffled, narrowed to the
// first line's rhyme where the poem must rhyme, and cleaned of ill omen.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/threads.h"

namespace lunavex {

class RandomSource;

// Candidate files 1..LineCount of one run, as read (GBK bytes).
struct CandidateSet {
  int LineCount = 0;
  QList<QByteArray> FileBytes;  // file n at index n - 1
};

// Reads candidate files 1..count in folder (a missing file reads as empty) and deletes
// them, so that a later generation may write files of the same names while
// the window still chooses from these. A count of 0 or less reads nothing.
std::shared_ptr<const CandidateSet> TakeCandidateFiles(const QString& folder, int count);

// A line that must rhyme with line 1 when the rhyme filter is on: from line
// 2, every even line and the last line.
bool IsRhymeRestrictedLine(int line, int lineCount);

struct CandidateLine {
  QString Shown;   // after FilterIllOmenedCharacters
  QString Stored;  // as in the candidate file
  bool operator==(const CandidateLine&) const = default;
};

struct CandidateLoadRequest {
  int Line = 1;
  // RhymeFilterRelaxed is 0 and RhymeOnlyCheck is visible and checked.
  bool RhymeFilter = false;
  int FirstLineRhymeClass = 0;
};

// The candidates of request.Line in a new random order. With the filter on,
// a restricted line keeps only the lines whose last character is of
// FirstLineRhymeClass (tested on the stored line). A line outside
// 1..LineCount has no candidates. std::nullopt when stopped() turned true.
std::optional<QList<CandidateLine>> LoadCandidateLines(const CandidateSet& candidates,
                                                       const CandidateLoadRequest& request, RandomSource& random,
                                                       const std::function<bool()>& stopped);

// The routine of a CandidateLoadThread (started through StartThread): loads
// request.Line from candidates and hands the finished list to deliver, on
// the worker thread, in one call. A stopped load delivers nothing.
ThreadRoutine CandidateLoadThreadEntry(std::shared_ptr<const CandidateSet> candidates, CandidateLoadRequest request,
                                       std::function<void(QList<CandidateLine> lines)> deliver);

// The list size from which a load counts as long enough.
constexpr int kEnoughCandidates = 20;

// The rule after a load of itemCount candidates. relaxed is RhymeFilterRelaxed
// (0 or 1). True when the same line is to be loaded again without the filter.
bool TakeRelaxationStep(int itemCount, int& relaxed);

// The result box text (lines ended by "\n", as the box holds them) in the
// forms the actions hand on.
QString ResultTextWithCrlf(const QString& boxText);  // archive: each line break as CRLF
QString ShareTextOfResult(const QString& boxText);   // each line break as one blank
QString CardTextOfResult(const QString& boxText);    // each line break and each blank as CRLF

}  // namespace lunavex
