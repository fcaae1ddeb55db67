#pragma once
// The line counts of a poem database file, taken on a thread at start and
// kept in a small file beside the database ("<database>.counts") for as long
// as the database is the file they were counted of.
#include <QString>

#include <optional>

namespace lunavex {

class DatabaseConnection;

struct PoemLineCounts {
  qint64 Five = -1;
  qint64 Seven = -1;
};

// The counts of both kinds of lines of the poem database file at path: the
// stored ones when they belong to the file there, else counted through a
// read-only connection of its own (and stored). Keeps them for
// LineCountsTakenAhead; keeps nothing for a file that is missing or holds no
// poem tables. For a thread at start, while the window is made.
void CountPoemLinesAhead(const QString& path);

// The counts CountPoemLinesAhead kept for path, when the file there is still
// the one it counted (same file, size, change time and database header);
// nullopt otherwise, and while the count still runs.
std::optional<PoemLineCounts> LineCountsTakenAhead(const QString& path);

// Counts both kinds of lines through db, connected to the file at path, and
// stores them for the next start when the file stayed the same meanwhile.
PoemLineCounts CountAndStorePoemLines(DatabaseConnection& db, const QString& path);

// Where the counts of the database at path are stored.
QString StoredLineCountsPath(const QString& path);

}  // namespace lunavex
