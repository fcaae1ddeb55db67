#include "generation/title_clean.h"

#include "platform/gbk.h"

namespace lunavex {

const QString TitleStripCharacters = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=");

namespace {

// C0 controls, DEL and C1 controls: a NUL or a tab would be drawn as a box.
bool IsControlCharacter(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

}  // namespace

QString CleanTitle(const QString& text) {
  // Removing each listed character in turn leaves the same text as one pass
  // that drops every listed character.
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    const char16_t lower = (unit >= u'A' && unit <= u'Z') ? unit + (u'a' - u'A') : unit;
    if (!IsControlCharacter(unit) && !TitleStripCharacters.contains(QChar(lower))) result += c;
  }
  return result;
}

QString CleanGenerationTitle(const QString& text) {
  QString result;
  for (const QString& character : SplitTitleCharacters(CleanTitle(text))) {
    if (character == u' ' || character == u'\u3000') continue;
    if (!gbk::CanEncode(character)) continue;
    result += character;
  }
  return result;
}

QStringList SplitTitleCharacters(const QString& title) {
  QStringList characters;
  for (qsizetype i = 0; i < title.size(); ++i) {
    const qsizetype length =
        (title[i].isHighSurrogate() && i + 1 < title.size() && title[i + 1].isLowSurrogate()) ? 2 : 1;
    characters << title.mid(i, length);
    i += length - 1;
  }
  return characters;
}

}  // namespace lunavex
