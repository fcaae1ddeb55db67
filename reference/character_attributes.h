#pragma once
// The four attribute look-ups of one double-byte GBK character, answered
// from the built-in tables.
#include <QString>

#include <optional>

#include "reference/gbk_walk.h"

namespace lunavex::reference {

// "金", "木", "水", "火", "土", or "未" when the table says nothing.
QString GetFiveElement(GbkChar character);
// Strokes in simplified writing; 0 for the five empty cells D7FA..D7FE; -1
// for a character outside the GB2312 hanzi block.
int GetSimplifiedStrokeCount(GbkChar character);
// Kangxi strokes of the character's traditional form; 0 when unknown.
int GetKangxiStrokeCount(GbkChar character);
// The traditional form (the character itself when it has none); 钟 gives
// 鍾. Empty when the conversion fails or its answer is not one GBK
// double-byte character.
std::optional<GbkChar> GetTraditionalForm(GbkChar character);

}  // namespace lunavex::reference
