#pragma once
// Candidate lines of the poem database for one title character at one
// position, with the homophone and sound-alike fallbacks, and the pinyin those
// queries use.
#include <QString>
#include <QStringList>

#include <functional>

#include "generation/acrostic_mode.h"

namespace lunavex {

class DatabaseConnection;

// The pinyin of the character's given reading (0 counts as 1); "ning" for
// "您"; "" for anything that is not a GB2312 hanzi.
QString GetCharacterPinyin(const QString& character, int reading);

// Receives the progress bar value (0..100) while rows are read. Called on the
// querying thread, and only when the value differs from the one reported last
// by the same query call.
using QueryProgress = std::function<void(int value)>;

// One candidate query: the lines of the poem kind's table whose cell at
// Position (1-based) carries Character.
struct CandidateLineQuery {
  PoemKind Kind = PoemKind::FiveCharacter;
  QString Character;
  int Position = 1;
  // Lines whose cell there has the character's pinyin count as carrying it.
  bool Homophone = false;
  // TitleLength and CharacterIndex (1-based) place the progress within the
  // whole title.
  int TitleLength = 1;
  int CharacterIndex = 1;
  QueryProgress Progress;
};

struct CandidateLines {
  QStringList Lines;
  // The database's message when a step could not run (that step then yields
  // no lines); empty when every step ran.
  QString Error;
};

// The lines of table "wuyan" or "qiyan" whose cell at the position carries
// the character, in id order; with few of them falls back to lines whose cell
// there has the character's pinyin (at most 30 lines so far, homophone off),
// then to lines whose cell pinyin ends in the same two letters (fewer than
// 30, at most 200 lines). Without homophone the fallback lines carry the
// character at the position.
CandidateLines QueryCandidateLines(DatabaseConnection& db, const CandidateLineQuery& query);

// The number of lines of the kind's table, or -1 when it cannot be counted.
qint64 CountPoemLines(DatabaseConnection& db, PoemKind kind);

}  // namespace lunavex
