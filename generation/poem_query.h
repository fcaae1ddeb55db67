#pragma once
// Candidate lines of the poem database for one title character at one
// position, with the homophone and sound-alike fallbacks, and the pinyin those
// queries use.
#include <QString>
#include <QStringList>

#include <functional>

namespace lunavex {

class DatabaseConnection;

// The pinyin of the character's given reading (0 counts as 1); "ning" for
// "您"; "" for anything that is not a GB2312 hanzi.
QString GetCharacterPinyin(const QString& character, int reading);

// Receives the progress bar value (0..100) while rows are read. Called on the
// querying thread, and only when the value differs from the one reported last
// by the same query call.
using QueryProgress = std::function<void(int value)>;

// How a cell condition reaches the database. Indexed: the cell's character
// equal to, or in a list of, hanzi, which the per-column indexes serve. LiteralLike: LIKE patterns
// that scan the table; kept as the reference the indexed form must equal.
enum class MatchForm { Indexed, LiteralLike };

// Fills lines (emptied first) with the lines of table "wuyan" (kind 0) or
// "qiyan" (kind 1) whose cell at position carries the character, in id order;
// with few of them falls back to lines whose cell there has the character's
// pinyin (at most 30 lines so far, homophone off), then to lines whose cell
// pinyin ends in the same two letters (fewer than 30, at most 200 lines).
// Without homophone the fallback lines carry the character at position.
// titleLength and characterIndex (1-based) place the progress within the
// whole title. A step whose query cannot run yields no lines; its database
// message goes to *queryError (left empty when every step ran).
void QueryCandidateLines(DatabaseConnection& db, int kind, const QString& character, int position,
                         QStringList& lines, int titleLength, int characterIndex, bool homophone,
                         const QueryProgress& progress = {}, QString* queryError = nullptr,
                         MatchForm form = MatchForm::Indexed);

}  // namespace lunavex
