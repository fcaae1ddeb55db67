/*
 * Turns the poem box text into lines of characters for a card. It picks each line's hidden
 * position by walking the mode text's positions. It also builds the card window's mode list from
 * the first line's length.
 */
#include "cards/card_text.h"

#include "generation/acrostic_mode.h"
#include "generation/title_clean.h"
#include "platform/gbk.h"

namespace lunavex {

QStringList SplitCardLines(const QString& text) {
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // Only one trailing empty piece is dropped: "a\r\n\r\n" gives "a" and "".
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString CleanCardText(const QString& text) {
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // Each line is cleaned on its own, so the CRLFs between them survive.
  for (QString& line : lines) line = CleanTitle(line);
  return lines.join(QStringLiteral("\r\n"));
}

QList<int> CardHiddenPositions(const QList<QStringList>& lineCharacters, const QString& modeText) {
  const ModeTextParts mode = ParseModeText(modeText);
  PositionWalker walker(mode.StartPosition, mode.Direction, mode.Wrap, UnwrappedMove::Unbounded);
  QList<int> positions;
  positions.reserve(lineCharacters.size());
  for (const QStringList& line : lineCharacters) {
    // The walker advances once per line with that line's length, so each position depends on the
    // lines before it.
    positions << walker.Next(static_cast<int>(line.size()));
  }
  return positions;
}

CardModeList BuildCardModeList(const QString& poemText, const QString& handedMode, const QString& storedMode) {
  const QStringList lines = SplitCardLines(poemText);
  // Example: a first line of five CJK characters is 10 GBK bytes, giving 5; any other count, seven
  // included, selects the seven-character list.
  const bool five = lines.isEmpty() || gbk::ByteLength(lines.first()) / 2 == 5;
  CardModeList list;
  list.Items = AcrosticModeTexts(five ? 5 : 7);
  const QString target = handedMode.isEmpty() ? storedMode : handedMode;
  // lastIndexOf picks the last equal item when the list holds duplicates.
  const int found = static_cast<int>(list.Items.lastIndexOf(target));
  list.Selected = found < 0 ? 0 : found;
  if (!handedMode.isEmpty() && found < 0) {
    list.Items << handedMode;
    list.Selected = static_cast<int>(list.Items.size()) - 1;
  }
  return list;
}

}  // namespace lunavex
