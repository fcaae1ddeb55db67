#pragma once
// Cleaning a title (or a card text) of digits, ASCII letters, ASCII signs and
// control characters, and cutting it into its characters.
#include <QString>
#include <QStringList>

namespace lunavex {

// The 56 characters removed: digits, lower-case letters and 20 signs.
extern const QString TitleStripCharacters;

// The text without any character of TitleStripCharacters and without control
// characters (C0, DEL and C1); ASCII letters are matched without regard to
// case. Blanks and other signs stay.
QString CleanTitle(const QString& text);

// The title a generation runs on: CleanTitle, and further without blanks
// (ASCII and ideographic), which would become lines of their own, and
// without characters that GBK cannot encode, which no line holds and which
// the candidate files cannot carry.
QString CleanGenerationTitle(const QString& text);

// The characters of a title, one text each (a surrogate pair stays whole).
QStringList SplitTitleCharacters(const QString& title);

}  // namespace lunavex
