/*
 * Answers one look-up query. The input is checked and its line breaks are made CRLF, then the text
 * is encoded to GBK while remembering what was typed at each byte position. SplitLookupInput cuts
 * the bytes into units; each character unit is written as its text followed by the tab's value in
 * parentheses, and each space unit as one space.
 */
#include "reference/character_lookup.h"

#include <QStringList>

#include <vector>

#include "platform/gbk.h"
#include "platform/pinyin.h"
#include "reference/character_attributes.h"
#include "reference/lookup_split.h"

namespace lunavex::reference {

namespace {

// The input as GBK bytes, with the typed text of the character that starts
// at each byte position. A character without a GBK code becomes kNoGbkCode.
struct EncodedInput {
  QByteArray Bytes;
  std::vector<QString> TypedAt;  // by byte position; empty where no character starts
};

EncodedInput Encode(const QString& text) {
  EncodedInput encoded;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype length = 1;
    // A surrogate pair is kept as one typed character, so a character outside the BMP is encoded
    // whole.
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) length = 2;
    const QString typed = text.mid(i, length);
    i += length - 1;
    QByteArray bytes;
    if (typed.at(0).unicode() < 0x80) {
      bytes = QByteArray(1, char(typed.at(0).unicode()));
    } else {
      bool ok = false;
      bytes = gbk::Encode(typed, &ok);
      if (!ok || bytes.isEmpty()) bytes = QByteArray(kNoGbkCode.Bytes().data(), 2);
    }
    // TypedAt grows with Bytes so its index is a byte position: for "a中", positions 0, 1 and 2
    // hold "a", "中" and "".
    encoded.TypedAt.resize(std::size_t(encoded.Bytes.size() + bytes.size()));
    encoded.TypedAt[std::size_t(encoded.Bytes.size())] = typed;
    encoded.Bytes.append(bytes);
  }
  return encoded;
}

QString TextOf(GbkChar character) { return gbk::Decode(QByteArray(character.Bytes().data(), 2)); }

QString Value(LookupTab tab, GbkChar character, const QString& typed) {
  const QString open = QStringLiteral("(");
  const QString close = QStringLiteral(")");
  switch (tab) {
    case LookupTab::FiveElement:
      return typed + open + GetFiveElement(character) + close;
    case LookupTab::SimplifiedStrokes:
      return typed + open + QString::number(GetSimplifiedStrokeCount(character)) + close;
    case LookupTab::KangxiStrokes: {
      const QString count = QString::number(GetKangxiStrokeCount(character));
      // A character without a GBK code skips the conversion; otherwise this tab shows the
      // traditional form's text rather than what was typed.
      if (character == kNoGbkCode) return typed + open + count + close;
      const std::optional<GbkChar> traditional = GetTraditionalForm(character);
      if (!traditional) return typed + open + count + QStringLiteral(",繁体转换失败") + close;
      return TextOf(*traditional) + open + count + close;
    }
    case LookupTab::Pinyin:
      return typed + open + pinyin::GetPinyin(typed, 1) + close;
  }
  return QString();
}

}  // namespace

LookupAnswer RunCharacterLookup(LookupTab tab, const QString& input) {
  LookupAnswer answer;
  if (input.isEmpty()) {
    answer.Outcome = LookupAnswer::Status::EmptyInput;
    answer.Message = QStringLiteral("请输入至少一个字");
    return answer;
  }
  QString windowsText = input;
  // LF is made CRLF only after every CRLF has become LF, so an existing CRLF is not doubled:
  // "a\r\nb\nc" becomes "a\r\nb\r\nc".
  windowsText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\n'), QStringLiteral("\r\n"));
  if (gbk::ByteLength(windowsText) > kLookupInputLimit) {
    answer.Outcome = LookupAnswer::Status::TooLong;
    answer.Message = QStringLiteral("输入的文字不能超过100个");
    return answer;
  }
  const EncodedInput encoded = Encode(windowsText);
  for (const LookupUnit& unit : SplitLookupInput(encoded.Bytes)) {
    if (unit.IsSpace) {
      answer.Result += QChar(' ');
      continue;
    }
    QString typed = encoded.TypedAt[std::size_t(unit.Position)];
    // A unit that does not start where a typed character starts has no entry, so its own bytes are
    // decoded instead.
    if (typed.isEmpty()) typed = TextOf(unit.Character);
    answer.Result += Value(tab, unit.Character, typed);
  }
  return answer;
}

}  // namespace lunavex::reference
