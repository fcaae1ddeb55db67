#pragma once
// The character attribute tables and the look-ups that read them. Each
// table is a GBK text in its fixed layout; every look-up follows the
// table's search rule. The answers of each table are indexed once, when the
// tables are made, by walking the text the way its search walks it.
#include <QString>

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reference/gbk_walk.h"

namespace lunavex::reference {

struct CharacterTableTexts {
  std::string_view FiveElement;            // groups "{n}", runs "“金”：" + characters
  std::string_view KangxiKeyed;            // "√" + character + "|" + count + "|" ...
  std::string_view KangxiPairs;            // "√" + simplified + "|" + traditional + "|" + count + "|" ...
  std::string_view KangxiCounts;           // character + two-byte count + separator ...
  std::string_view KangxiGroups;           // FiveElement without the labels' quotes and elements
  std::span<const int> SimplifiedStrokes;  // one entry per GB2312 cell B0A1..F7FE
};

class CharacterTables {
 public:
  explicit CharacterTables(const CharacterTableTexts& texts);

  // "金", "木", "水", "火", "土", or "未" when the table says nothing.
  QString FiveElement(GbkChar character) const;
  // Strokes of a GB2312 hanzi; 0 for an empty cell; -1 outside the block.
  int SimplifiedStrokes(GbkChar character) const;
  // The first Kangxi source that knows the character gives the count; 0
  // when none does.
  int KangxiStrokes(GbkChar character) const;

 private:
  using Index = std::unordered_map<std::uint16_t, int>;
  Index elements_;  // code -> index into the element list, -1 for none
  Index keyed_, pairs_, counts_, groups_;
  std::vector<int> strokes_;
};

// The tables built into the program.
const CharacterTables& BuiltinCharacterTables();
CharacterTableTexts BuiltinCharacterTableTexts();

// The five element characters in GBK, in the order 金 木 水 火 土.
GbkChar ElementCharacter(int index);

// Characters that the tables use as markup (quotes, colon, full-width
// space, check mark); they are never answered from a table.
bool IsTableMarkup(GbkChar character);

}  // namespace lunavex::reference
