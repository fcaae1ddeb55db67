#pragma once
// Random numbers for the generators, and the shuffle of CRLF-separated lines.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace lunavex {

// A pseudo-random source with a fresh seed: the clock, a per-process counter
// and the system's entropy, so that two sources made in the same moment
// differ. One source per thread of work; it is not shared.
class RandomSource {
 public:
  RandomSource();
  // A fixed seed, for reproducing a sequence of draws.
  explicit RandomSource(std::uint64_t seed);

  // Starts afresh from a new seed.
  void Seed();

  // An integer from 1 to n, each equally likely; n >= 1.
  int RandomInteger(int n);

 private:
  std::mt19937_64 engine_;
};

// The lines of a text: every CRLF ends a line (an empty line between two
// CRLFs counts); the text after the last CRLF is a line only when not empty.
QStringList SplitCrlfLines(const QString& text);

// Puts the lines in random order: repeatedly takes line r of the remaining
// ones, r = random integer 1..(number remaining).
void ShuffleLineList(QStringList& lines, RandomSource& random);

// The lines of text (split as SplitCrlfLines does) in random order, each
// followed by CRLF. Seeds a source of its own.
QString ShuffleLines(const QString& text);

}  // namespace lunavex
