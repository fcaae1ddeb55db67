/*
 * Turns the GBK table texts into per-character maps once and answers five-element,
 * simplified-stroke and Kangxi-stroke look-ups from them. The constructor walks each text with
 * WalkCharacters under that text's own rule and keeps the first answer found for each character
 * code. The look-ups then read only the maps and the copied stroke vector. BuiltinCharacterTables
 * makes the built-in set at its first call from BuiltinCharacterTableTexts.
 */
#include "reference/character_tables.h"

#include <array>
#include <charconv>
#include <vector>

#include "embedded/character_table_data.h"

namespace lunavex::reference {

namespace {

// 金 木 水 火 土 in GBK.
constexpr std::array<std::uint16_t, 5> kElementCodes = {0xBDF0, 0xC4BE, 0xCBAE, 0xBBF0, 0xCDC1};
const char* const kElementTexts[] = {"金", "木", "水", "火", "土"};

// “ ” ： 　 √ in GBK.
constexpr std::array<std::uint16_t, 5> kMarkupCodes = {0xA1B0, 0xA1B1, 0xA3BA, 0xA1A1, 0xA1CC};

// Calls visit(position, character) for every double-byte character that the
// search walk meets, in order.
template <class Visit>
void WalkCharacters(std::string_view text, Visit visit) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A byte below 0x80 is visited on its own with an empty GbkChar; callers tell the two kinds
    // apart by whether single is non-zero.
    if (!IsLeadByte(text[at])) {
      visit(at, GbkChar{}, text[at]);
      continue;
    }
    // A lead byte that is the last byte has no trail and is dropped unvisited; the increment below
    // skips the trail either way.
    if (at + 1 < text.size()) visit(at, GbkChar{std::uint8_t(text[at]), std::uint8_t(text[at + 1])}, '\0');
    ++at;
  }
}

int ElementIndexOf(std::uint16_t code) {
  for (std::size_t i = 0; i < kElementCodes.size(); ++i) {
    if (kElementCodes[i] == code) return int(i);
  }
  return -1;
}

// The element of a character: the last element character that stands before
// the character's first occurrence.
void IndexFiveElements(std::string_view text, std::unordered_map<std::uint16_t, int>& into) {
  // Characters met before any element character get -1, which FiveElement shows as 未. Example: in
  // “金”：甲“木”：乙 the walk gives 甲 0 and 乙 1. 木 itself gets 0, because it is recorded before last
  // moves, and try_emplace never overwrites a first value.
  int last = -1;
  WalkCharacters(text, [&](std::size_t, GbkChar c, char single) {
    if (single) return;
    into.try_emplace(c.Code(), last);
    const int element = ElementIndexOf(c.Code());
    if (element >= 0) last = element;
  });
}

// Keyed lists "√" + X + "|" ...: reads the count from the bytes after the
// first occurrence of "√X|" through the given reader.
template <class Read>
void IndexKeyedEntries(std::string_view text, std::unordered_map<std::uint16_t, int>& into, Read read) {
  WalkCharacters(text, [&](std::size_t at, GbkChar c, char single) {
    if (single || c.Code() != 0xA1CC) return;
    // at is the √ lead byte. The key must be a double-byte character at at+2 with '|' at at+4, and
    // at+4 < size keeps substr(at + 5) in range.
    if (at + 4 >= text.size() || !IsLeadByte(text[at + 2]) || text[at + 4] != '|') return;
    const GbkChar key{std::uint8_t(text[at + 2]), std::uint8_t(text[at + 3])};
    if (!into.contains(key.Code())) into.emplace(key.Code(), read(text.substr(at + 5)));
  });
}

// A character's count: the two bytes after its first occurrence.
void IndexCountEntries(std::string_view text, std::unordered_map<std::uint16_t, int>& into) {
  WalkCharacters(text, [&](std::size_t at, GbkChar c, char single) {
    if (single) return;
    // Takes two bytes or fewer after the character, because the visit only guarantees at+1 is in
    // range: 中12 gives 12, and 中7| gives 7.
    if (!into.contains(c.Code())) into.emplace(c.Code(), ReadNumber(text.substr(at + 2, 2)));
  });
}

// A character's count: the number between the last "{" and the last "}"
// before its first occurrence.
void IndexGroups(std::string_view text, std::unordered_map<std::uint16_t, int>& into) {
  long open = -1, close = -1;
  WalkCharacters(text, [&](std::size_t at, GbkChar c, char single) {
    if (single == '{') open = long(at);
    if (single == '}') close = long(at);
    if (single) return;
    if (into.contains(c.Code())) return;
    // Example: {12}甲 gives open 0, close 3, length 2 and so 12. A '{' with no later '}' leaves
    // close < open, a negative length, and 0.
    const long length = close - open - 1;
    into.emplace(c.Code(),
                 open < 0 || length <= 0 ? 0 : ReadNumber(text.substr(std::size_t(open) + 1, std::size_t(length))));
  });
}

int Find(const std::unordered_map<std::uint16_t, int>& index, GbkChar c, int absent) {
  const auto it = index.find(c.Code());
  return it == index.end() ? absent : it->second;
}

}  // namespace

CharacterTables::CharacterTables(const CharacterTableTexts& texts)
    : strokes_(texts.SimplifiedStrokes.begin(), texts.SimplifiedStrokes.end()) {
  IndexFiveElements(texts.FiveElement, elements_);
  IndexKeyedEntries(texts.KangxiKeyed, keyed_,
                    [](std::string_view after) { return ReadNumber(BytesBefore(after, "|")); });
  IndexKeyedEntries(texts.KangxiPairs, pairs_,
                    [](std::string_view after) { return ReadNumber(BytesBefore(BytesAfter(after, "|"), "|")); });
  IndexCountEntries(texts.KangxiCounts, counts_);
  IndexGroups(texts.KangxiGroups, groups_);
}

QString CharacterTables::FiveElement(GbkChar character) const {
  // An element character answers itself first, since its indexed entry holds the element before
  // it.
  const int itself = ElementIndexOf(character.Code());
  if (itself >= 0) return QString::fromUtf8(kElementTexts[itself]);
  // Markup characters are indexed like any other character, so they are turned away here and give
  // 未.
  const int element = IsTableMarkup(character) ? -1 : Find(elements_, character, -1);
  return element < 0 ? QStringLiteral("未") : QString::fromUtf8(kElementTexts[element]);
}

int CharacterTables::SimplifiedStrokes(GbkChar character) const {
  if (character.lead < 0xB0 || character.lead > 0xF7 || character.trail < 0xA1 || character.trail > 0xFE) {
    return -1;
  }
  // Rows of 94 cells from B0A1: B0A1 is entry 0, B1A1 is 94, and F7FE is 71*94+93 = 6767, the last
  // of 6768.
  const std::size_t entry = std::size_t(character.lead - 0xB0) * 94 + std::size_t(character.trail - 0xA1);
  return entry < strokes_.size() ? strokes_[entry] : -1;
}

int CharacterTables::KangxiStrokes(GbkChar character) const {
  if (IsTableMarkup(character)) return 0;
  // Sources are tried keyed, pairs, counts, groups; the first that holds the code wins even when
  // its count is 0.
  for (const Index* source : {&keyed_, &pairs_, &counts_, &groups_}) {
    const auto it = source->find(character.Code());
    if (it != source->end()) return it->second;
  }
  return 0;
}

GbkChar ElementCharacter(int index) { return MakeGbkChar(kElementCodes.at(std::size_t(index))); }

bool IsTableMarkup(GbkChar character) {
  for (const std::uint16_t code : kMarkupCodes) {
    if (character.Code() == code) return true;
  }
  return false;
}

namespace {

// The carried stroke table: one line "code<TAB>character<TAB>strokes" per cell.
std::vector<int> ReadSimplifiedStrokes(std::string_view text) {
  std::vector<int> strokes;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t tab = line.rfind('\t');
    int value = 0;
    // A line with no tab, or no digit after its last tab, adds no entry; a trailing CR stops
    // from_chars without an error.
    if (tab == std::string_view::npos ||
        std::from_chars(line.data() + tab + 1, line.data() + line.size(), value).ec != std::errc()) {
      continue;
    }
    strokes.push_back(value);
  }
  return strokes;
}

}  // namespace

CharacterTableTexts BuiltinCharacterTableTexts() {
  // Static, so the span in the returned texts still points at live storage after the call returns.
  static const std::vector<int> strokes = ReadSimplifiedStrokes(detail::SimplifiedStrokeRows());
  return {detail::FiveElementTable(), detail::KangxiKeyedList(),  detail::KangxiPairList(),
          detail::KangxiCountList(),  detail::KangxiGroupTable(), strokes};
}

const CharacterTables& BuiltinCharacterTables() {
  static const CharacterTables tables(BuiltinCharacterTableTexts());
  return tables;
}

}  // namespace lunavex::reference
