#include "generation/shuffle.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace lunavex {

namespace {
const QString kCrlf = QStringLiteral("\r\n");
std::atomic<std::uint64_t> seedCounter{0};
}  // namespace

RandomSource::RandomSource() { Seed(); }

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

void RandomSource::Seed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const std::uint64_t count = seedCounter.fetch_add(1, std::memory_order_relaxed);
  std::random_device device;
  std::seed_seq seq{static_cast<std::uint32_t>(now),
                    static_cast<std::uint32_t>(now >> 32),
                    static_cast<std::uint32_t>(count),
                    static_cast<std::uint32_t>(count >> 32),
                    device(),
                    device()};
  engine_.seed(seq);
}

int RandomSource::RandomInteger(int n) {
  std::uniform_int_distribution<int> distribution(1, n);
  return distribution(engine_);
}

QStringList SplitCrlfLines(const QString& text) {
  QStringList lines = text.split(kCrlf);
  // The piece after the last CRLF (or the whole text) is a line only when not empty.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

void ShuffleLineList(QStringList& lines, RandomSource& random) {
  // Remaining lines are marked in a Fenwick tree, so that finding the r-th of
  // them (and letting the lines behind it move up) costs log n, not n.
  const int n = static_cast<int>(lines.size());
  std::vector<int> tree(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    tree[i] += 1;
    if (const int parent = i + (i & -i); parent <= n) tree[parent] += tree[i];
  }
  int topBit = 1;
  while (topBit * 2 <= n) topBit *= 2;

  QStringList shuffled;
  shuffled.reserve(n);
  for (int remaining = n; remaining > 0; --remaining) {
    int rank = random.RandomInteger(remaining);
    int index = 0;  // the largest index whose prefix count is below rank
    for (int bit = topBit; bit > 0; bit /= 2) {
      if (index + bit <= n && tree[index + bit] < rank) {
        index += bit;
        rank -= tree[index];
      }
    }
    ++index;
    shuffled << std::move(lines[index - 1]);
    for (int i = index; i <= n; i += i & -i) tree[i] -= 1;
  }
  lines = std::move(shuffled);
}

QString ShuffleLines(const QString& text) {
  QStringList lines = SplitCrlfLines(text);
  RandomSource random;
  ShuffleLineList(lines, random);
  QString result;
  for (const QString& line : lines) result += line + kCrlf;
  return result;
}

}  // namespace lunavex
