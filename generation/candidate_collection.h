#pragma once
// Candidate collection, the first phase of a generation run: for each title
// character j the candidate lines at its position go into candidate file j.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "generation/acrostic_mode.h"

namespace lunavex {

class DatabaseConnection;

struct CandidateCollectionRequest {
  PoemKind Kind = PoemKind::FiveCharacter;
  QStringList Characters;  // the title's characters, file j for character j
  QList<int> Positions;    // the position (1-based) of each character in its line
  bool Homophone = false;
  QString Folder;  // where the candidate files go, ending in "/"
  // Asked before each character and after each query; true ends the
  // collection there.
  std::function<bool()> StopRequested;
  // Called before character j (1-based) of Characters.size() is queried.
  std::function<void(int j, int count)> BeforeCharacter;
  // The progress bar value (0..100) within the whole title.
  std::function<void(int value)> Progress;
};

struct CandidateCollection {
  bool Stopped = false;
  int FilesWritten = 0;      // candidate files 1..FilesWritten exist
  QString DatabaseError;     // the first query failure's reason, or ""
  QStringList WithoutLines;  // characters that found no line, in title order, once each
  bool WriteFailed = false;  // a candidate file could not be written whole; the collection ended there
  QString WriteError;        // then the text that tells the user, else ""
};

// The "提示" text for a candidate file at path that could not be written.
QString CandidateWriteFailureText(const QString& path, const QString& reason);

// Queries db for every character in order and writes its candidate file.
// Stopped, or after a file that could not be written, it writes no further
// file; the caller deletes files 1..FilesWritten.
CandidateCollection CollectCandidates(DatabaseConnection& db, const CandidateCollectionRequest& request);

}  // namespace lunavex
