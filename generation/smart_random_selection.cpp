#include "generation/smart_random_selection.h"

#include <QStringList>

#include <array>
#include <vector>

#include "generation/candidate_file.h"
#include "generation/ill_omen_filter.h"
#include "generation/rhyme.h"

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

std::vector<LinePool> ReadFurtherLines(const QString& folder, int titleLength, bool rhyme) {
  std::vector<LinePool> pools(titleLength + 1);  // indexed by line, 2..titleLength used
  for (int k = 2; k <= titleLength; ++k) {
    LinePool& pool = pools[k];
    pool.restricted = rhyme && (k % 2 == 0 || k == titleLength);
    QStringList lines = ReadCandidateFile(folder, k);
    if (!pool.restricted) {
      pool.all = std::move(lines);
      continue;
    }
    for (QString& line : lines) {
      const int rhymeClass = LastCharacterClass(line);
      pool.byClass[rhymeClass] << std::move(line);
    }
  }
  return pools;
}

}  // namespace

bool SelectSmartRandomPoems(const QString& folder, int titleLength, bool rhyme, RandomSource& random,
                            const FirstLineStep& step, const RowSink& sink) {
  if (titleLength < 2) return true;  // one line is no poem in this mode
  QStringList firstLines = ReadCandidateFile(folder, 1);
  ShuffleLineList(firstLines, random);
  const std::vector<LinePool> pools = ReadFurtherLines(folder, titleLength, rhyme);

  const int n = static_cast<int>(firstLines.size());
  int rows = 0;
  for (int i = 1; i <= n; ++i) {
    if (!step(i, n)) return false;
    const QString& first = firstLines[i - 1];
    const int rhymeClass = LastCharacterClass(first);
    QString poem = first + u' ';
    int found = 1;
    for (int k = 2; k <= titleLength; ++k) {
      const QStringList& pool = pools[k].For(rhymeClass);
      if (pool.isEmpty()) continue;  // the line is left out; later lines still draw
      poem += pool[random.RandomInteger(static_cast<int>(pool.size())) - 1] + u' ';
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
