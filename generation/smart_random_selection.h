#pragma once
// The selection phase of a smart-random run: the first title character's
// candidates in random order, each completed to a poem by one random
// candidate of every further title character.
#include <QString>
#include <QStringList>

#include <functional>

#include "generation/shuffle.h"
#include "generation/smart_random_host.h"

namespace lunavex {

// Called before first line i (1-based) of n is used; false stops the selection.
using FirstLineStep = std::function<bool(int i, int n)>;
using RowSink = std::function<void(SmartRandomRow row)>;

// Reads candidate files 1..titleLength in folder once. With rhyme, lines 2, 4, ... and
// the last line take only candidates whose last character has the rhyme
// class of the first line's last character; a line without such candidates
// is left out, and a first line with a line left out gives no row. The rows
// and the draws are those of reading and classifying the candidates afresh
// for every first line. Rows are numbered from 1. A title of fewer than two
// characters gives no row. False when step stopped it, or stopped() turned
// true while the files were read.
bool SelectSmartRandomPoems(const QString& folder, int titleLength, bool rhyme, RandomSource& random,
                            const FirstLineStep& step, const RowSink& sink, const std::function<bool()>& stopped = {});

// The candidate lines of line n (1-based), asked once per line. Lines that
// are the same list (one shared QStringList) are classified once.
using CandidateLinesOf = std::function<QStringList(int n)>;

// Candidate file n of folder, read once and decoded once per distinct file.
CandidateLinesOf CandidateFileLines(const QString& folder);

// The same selection from any source of lines.
bool SelectSmartRandomPoemsFrom(const CandidateLinesOf& linesOf, int titleLength, bool rhyme, RandomSource& random,
                                const FirstLineStep& step, const RowSink& sink,
                                const std::function<bool()>& stopped = {});

}  // namespace lunavex
