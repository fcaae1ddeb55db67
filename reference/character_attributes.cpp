/*
 * Answers per-character attribute queries. Stroke counts and five-element values come straight
 * from the built-in tables, while the traditional form goes from GBK to Unicode, through OpenCC,
 * and back to GBK.
 */
#include "reference/character_attributes.h"

#include "platform/gbk.h"
#include "platform/traditional_chinese.h"
#include "reference/character_tables.h"

namespace lunavex::reference {

namespace {

constexpr GbkChar kZhong{0xD6, 0xD3};     // 钟
constexpr GbkChar kZhongOld{0xE6, 0x52};  // 鍾

}  // namespace

QString GetFiveElement(GbkChar character) { return BuiltinCharacterTables().FiveElement(character); }

int GetSimplifiedStrokeCount(GbkChar character) { return BuiltinCharacterTables().SimplifiedStrokes(character); }

int GetKangxiStrokeCount(GbkChar character) { return BuiltinCharacterTables().KangxiStrokes(character); }

std::optional<GbkChar> GetTraditionalForm(GbkChar character) {
  // 钟 is answered before any conversion, so its result never depends on OpenCC.
  if (character == kZhong) return kZhongOld;
  bool ok = false;
  const QString text = gbk::Decode(QByteArray(character.Bytes().data(), 2), &ok);
  if (!ok || text.size() != 1) return std::nullopt;
  const QString traditional = traditional_chinese::ToTraditional(text, &ok);
  if (!ok) return std::nullopt;
  const QByteArray bytes = gbk::Encode(traditional, &ok);
  // No form is given when the conversion answers several characters, a single byte, or a code
  // whose first byte fails IsLeadByte.
  if (!ok || bytes.size() != 2 || !IsLeadByte(bytes[0])) return std::nullopt;
  return GbkChar{std::uint8_t(bytes[0]), std::uint8_t(bytes[1])};
}

}  // namespace lunavex::reference
