#pragma once
// The poem of a card as lines of characters, which character of each line is
// the hidden one, and the mode list offered for a poem.
#include <QList>
#include <QString>
#include <QStringList>

namespace lunavex {

// The lines of a poem whose lines are joined by CRLF: an empty piece between
// two CRLFs is an empty line, a trailing CRLF adds no line, "" gives none.
QStringList SplitCardLines(const QString& text);

// The text with the characters a card does not draw removed (digits, ASCII
// letters in either case, ASCII signs and control characters, as the title
// cleaner removes them); each CRLF stays, since it separates the lines.
QString CleanCardText(const QString& text);

// The 1-based hidden position of every line for the mode text. The first line
// takes the mode's start position bounded by its length; later lines move as
// the mode says, a moving mode without a wrap rule without bound. A position
// outside 1..N means the line has no hidden character.
QList<int> CardHiddenPositions(const QList<QStringList>& lineCharacters, const QString& modeText);

// The mode list of the card window for the poem box's text: the mode texts
// for lines of five characters when there is no line or the first line counts
// five characters (GBK bytes / 2), else for seven. The handed-over mode (when
// not empty) or else the stored mode is selected: the last item equal to it,
// item 0 when none is. A handed-over mode that is not listed is added at the
// end and selected. The list is rebuilt at every non-empty edit of the poem,
// so an edit replaces a mode the user picked meanwhile.
struct CardModeList {
  QStringList Items;
  int Selected = 0;
};
CardModeList BuildCardModeList(const QString& poemText, const QString& handedMode, const QString& storedMode);

}  // namespace lunavex
