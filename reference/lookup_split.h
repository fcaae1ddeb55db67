#pragma once
// Cutting a look-up input (GBK bytes) into units: double-byte characters
// and ASCII spaces, in order. Every other byte is skipped.
#include <QByteArray>

#include <vector>

#include "reference/gbk_walk.h"

namespace lunavex::reference {

// Stands in the byte text for a character that has no GBK code; it is
// never a GBK character, so no table knows it.
inline constexpr GbkChar kNoGbkCode{0xFF, 0xFF};

struct LookupUnit {
  bool IsSpace = false;
  GbkChar Character;  // when not a space
  long Position = 0;  // 0-based byte position in the input
};

// A unit is one ASCII space or one GBK double-byte character (a lead byte
// 0x81..0xFE and a trail byte 0x40..0x7E or 0x80..0xFE), or kNoGbkCode.
std::vector<LookupUnit> SplitLookupInput(const QByteArray& bytes);

}  // namespace lunavex::reference
