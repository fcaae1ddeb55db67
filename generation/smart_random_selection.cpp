#include "generation/smart_random_selection.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "generation/candidate_file.h"
#include "generation/ill_omen_filter.h"
#include "generation/rhyme.h"
#include "generation/shuffle.h"
#include "platform/gbk.h"

namespace lunavex {

namespace {

constexpr int kRhymeClasses = 19;  // 0 (no class) .. 18

int LastCharacterClass(const QString& line) {
  const int rhymeClass = GetRhymeClass(line.right(1));
  return rhymeClass >= 0 && rhymeClass < kRhymeClasses ? rhymeClass : 0;
}

// The candidates of one further line: all of them, or, for a line that must
// rhyme, those of each rhyme class in file order.
struct LinePool {
  bool restricted = false;
  QStringList all;
  std::array<QStringList, kRhymeClasses> byClass;

  const QStringList& For(int rhymeClass) const { return restricted ? byClass[rhymeClass] : all; }
};

// Nothing when stopped() turned true between two files.
std::optional<std::vector<LinePool>> ReadFurtherLines(const CandidateLinesOf& linesOf, int titleLength, bool rhyme,
                                                      const std::function<bool()>& stopped) {
  std::vector<LinePool> pools(titleLength + 1);  // indexed by line, 2..titleLength used
  // Lines that are one list (a title character that comes again) share one
  // pool's lines instead of holding and classifying them once per line.
  QHash<std::pair<const void*, bool>, int> seen;
  for (int k = 2; k <= titleLength; ++k) {
    if (stopped && stopped()) return std::nullopt;
    LinePool& pool = pools[k];
    pool.restricted = rhyme && (k % 2 == 0 || k == titleLength);
    QStringList lines = linesOf(k);
    const auto key = std::make_pair(static_cast<const void*>(lines.constData()), pool.restricted);
    if (const auto same = seen.constFind(key); same != seen.cend() && !lines.isEmpty()) {
      pool = pools[*same];
      continue;
    }
    seen.insert(key, k);
    if (!pool.restricted) {
      pool.all = std::move(lines);
      continue;
    }
    for (const QString& line : lines) pool.byClass[LastCharacterClass(line)] << line;
  }
  return pools;
}

}  // namespace

CandidateLinesOf CandidateFileLines(const QString& folder) {
  // Files of equal bytes give one shared list, decoded once.
  auto decoded = std::make_shared<QHash<QByteArray, QStringList>>();
  return [folder, decoded](int n) {
    const QByteArray bytes = ReadCandidateFileBytes(folder, n);
    if (const auto known = decoded->constFind(bytes); known != decoded->cend()) return *known;
    const QStringList lines = SplitCrlfLines(gbk::Decode(bytes));
    decoded->insert(bytes, lines);
    return lines;
  };
}

bool SelectSmartRandomPoems(const QString& folder, int titleLength, bool rhyme, RandomSource& random,
                            const FirstLineStep& step, const RowSink& sink, const std::function<bool()>& stopped) {
  return SelectSmartRandomPoemsFrom(CandidateFileLines(folder), titleLength, rhyme, random, step, sink, stopped);
}

bool SelectSmartRandomPoemsFrom(const CandidateLinesOf& linesOf, int titleLength, bool rhyme, RandomSource& random,
                                const FirstLineStep& step, const RowSink& sink, const std::function<bool()>& stopped) {
  if (titleLength < 2) return true;  // one line is no poem in this mode
  QStringList firstLines = linesOf(1);
  firstLines.detach();  // shuffled in place; a later line may share the list
  ShuffleLineList(firstLines, random);
  const std::optional<std::vector<LinePool>> read = ReadFurtherLines(linesOf, titleLength, rhyme, stopped);
  if (!read) return false;
  const std::vector<LinePool>& pools = *read;

  const int n = static_cast<int>(firstLines.size());
  int rows = 0;
  for (int i = 1; i <= n; ++i) {
    if (!step(i, n)) return false;
    const QString& first = firstLines[i - 1];
    const int rhymeClass = LastCharacterClass(first);
    QString poem;
    poem.reserve(qsizetype(titleLength) * (first.size() + 1));
    poem += first;
    poem += u' ';
    int found = 1;
    for (int k = 2; k <= titleLength; ++k) {
      const QStringList& pool = pools[k].For(rhymeClass);
      if (pool.isEmpty()) continue;  // the line is left out; later lines still draw
      poem += pool[random.RandomInteger(static_cast<int>(pool.size())) - 1];
      poem += u' ';
      ++found;
    }
    if (found != titleLength) continue;
    SmartRandomRow row;
    row.Number = QString::number(++rows);
    row.RhymeText = QStringLiteral("十八韵之") + QString::number(rhymeClass);
    row.Action = QStringLiteral("双击制作贺卡");
    row.Poem = FilterIllOmenedCharacters(poem);
    sink(std::move(row));
  }
  return true;
}

}  // namespace lunavex
