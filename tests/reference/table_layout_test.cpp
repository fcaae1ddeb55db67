// The built-in tables keep the layouts their look-ups read.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

#include "gbk_char.h"
#include "reference/character_tables.h"

namespace lunavex::reference {
namespace {

// A function-local static builds the tables once and shares them with every test in this file.
const CharacterTableTexts& Texts() {
  static const CharacterTableTexts texts = BuiltinCharacterTableTexts();
  return texts;
}

// The double-byte characters of a text, in order, as codes.
std::vector<std::uint16_t> Characters(std::string_view text) {
  std::vector<std::uint16_t> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLeadByte(text[i])) continue;
    // The code is lead << 8 | trail, so bytes B0 A1 give 0xB0A1; the loop then skips the trail
    // byte.
    out.push_back(std::uint16_t(std::uint8_t(text[i]) << 8 | std::uint8_t(text[i + 1])));
    ++i;
  }
  return out;
}

// The position after the next "|" from at on, as the look-ups find it (never
// a trail byte); 0 when there is none.
std::size_t NextBar(std::string_view text, std::size_t at) {
  // FindFirst returns an offset into the rest of the text, or a negative value. The result points
  // just past the bar, so a real bar gives at least 1 and 0 can mean none.
  const long found = FindFirst(text.substr(at), "|");
  return found < 0 ? 0 : at + std::size_t(found) + 1;
}

// The keys of a "√" + key + "|" ... list, in order.
std::vector<std::string> Keys(std::string_view list, int fields) {
  std::vector<std::string> keys;
  const std::string check = GbkBytes("√");
  std::size_t at = 0;
  while (at < list.size()) {
    // An entry is the two bytes of √, a two-byte key, then a number of bars set by fields (2 for
    // KangxiKeyed, 3 for KangxiPairs). An entry that does not start with √ is reported and ends
    // the walk.
    EXPECT_EQ(list.substr(at, 2), check) << "entry at " << at;
    if (list.substr(at, 2) != check) break;
    keys.emplace_back(list.substr(at + 2, 2));
    at += 2;
    for (int i = 0; i < fields && at != 0; ++i) at = NextBar(list, at);
    if (at == 0) break;
  }
  return keys;
}

// Within ten percent either way, in integer arithmetic: for target 100, values 90 to 110 pass.
bool Near(std::size_t value, std::size_t target) { return value * 10 >= target * 9 && value * 10 <= target * 11; }

TEST(TableLayout, FiveElementGroupsAndLabels) {
  const std::string text(Texts().FiveElement);
  EXPECT_TRUE(Near(text.size(), 15998)) << text.size();
  // Groups 1 and 2 begin with their fixed runs; group 2 may go on after them.
  const std::string head =
      GbkBytes("{1}\r\n“土”：一乙\r\n{2}\r\n“金”：匕刀人入厶\r\n“水”：勹卜乜\r\n“火”：刁丁二力了\r\n“土”：又\r\n");
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The text must end with group 30 and then a blank line.
  const std::string tail = GbkBytes("{30}\r\n“金”：爨　　 “水”：骉　　 “火”：鲡馕\r\n\r\n");
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // Group headers, found as the look-ups find them (never on a trail byte).
  std::string headers;
  // Trail bytes are skipped, so a trail that equals a brace or digit byte is never counted.
  // headers spells {1}{2}…{30} only if every header stands outside the characters.
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsLeadByte(text[at])) {
      ++at;
    } else if (text[at] == '{' || text[at] == '}' || (text[at] >= '0' && text[at] <= '9')) {
      headers += text[at];
    }
  }
  std::string expected;
  for (int n = 1; n <= 30; ++n) expected += "{" + std::to_string(n) + "}";
  EXPECT_EQ(headers, expected);
  for (const char* label : {"“金”：", "“木”：", "“水”：", "“火”：", "“土”："}) {
    std::size_t count = 0;
    const std::string bytes = GbkBytes(label);
    // Searching again from at + 1 counts every occurrence; each of the five labels must appear 20
    // to 30 times.
    for (std::size_t at = text.find(bytes); at != std::string::npos; at = text.find(bytes, at + 1)) ++count;
    EXPECT_GE(count, 20u) << label;
    EXPECT_LE(count, 30u) << label;
  }
  std::set<std::uint16_t> distinct;
  for (const std::uint16_t c : Characters(text)) distinct.insert(c);
  EXPECT_TRUE(Near(distinct.size(), 7159)) << distinct.size();
}

// Each element character stands once as an ordinary entry, in a run of its
// own element and in its group: 土 3, 木 水 火 4, 金 8.
TEST(TableLayout, ElementCharactersStandOnceInTheirOwnRuns) {
  const std::string_view text = Texts().FiveElement;
  // The character right after an opening quote names the run's element. Every other character is
  // recorded with the current run and group.
  const std::uint16_t open = G("“").Code();
  const std::pair<const char*, int> elements[] = {{"金", 8}, {"木", 4}, {"水", 4}, {"火", 4}, {"土", 3}};
  std::map<std::uint16_t, std::vector<std::pair<std::uint16_t, int>>> seen;  // entry -> (run element, group)
  std::uint16_t previous = 0, run = 0;
  int group = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!IsLeadByte(text[at])) {
      // A brace sets the group from the number after it. Any single byte clears previous, so a
      // quote starts a run only when a character follows it directly.
      if (text[at] == '{') group = ReadNumber(text.substr(at + 1));
      previous = 0;
      continue;
    }
    const std::uint16_t c = std::uint16_t(std::uint8_t(text[at]) << 8 | std::uint8_t(text[at + 1]));
    if (previous == open) {
      run = c;
    } else {
      seen[c].push_back({run, group});
    }
    previous = c;
    ++at;
  }
  for (const auto& [element, expectedGroup] : elements) {
    const std::uint16_t code = G(element).Code();
    // Each element character must occur exactly once as an ordinary entry, inside a run of its own
    // element and in the group listed above.
    ASSERT_EQ(seen[code].size(), 1u) << element;
    EXPECT_EQ(seen[code][0].first, code) << element;
    EXPECT_EQ(seen[code][0].second, expectedGroup) << element;
  }
}

TEST(TableLayout, GroupTableIsFiveElementWithoutLabels) {
  std::string derived(Texts().FiveElement);
  for (const char* element : {"金", "木", "水", "火", "土"}) {
    const std::string label = GbkBytes("“") + GbkBytes(element) + GbkBytes("”");
    // The search restarts at the same position after the erase, because the text after the erased
    // label shifts left.
    for (std::size_t at = derived.find(label); at != std::string::npos; at = derived.find(label, at)) {
      derived.erase(at, label.size());
    }
  }
  // KangxiGroups must equal FiveElement with every quoted element label removed, leaving only the
  // colon before each run.
  EXPECT_EQ(std::string(Texts().KangxiGroups), derived);
  EXPECT_EQ(std::string(Texts().KangxiGroups).substr(0, GbkBytes("{1}\r\n：一乙\r\n{2}\r\n：匕刀人入厶").size()),
            GbkBytes("{1}\r\n：一乙\r\n{2}\r\n：匕刀人入厶"));
}

TEST(TableLayout, KangxiListsShareNoKey) {
  const std::vector<std::string> keyed = Keys(Texts().KangxiKeyed, 2);
  const std::vector<std::string> pairs = Keys(Texts().KangxiPairs, 3);
  EXPECT_EQ(keyed.size(), 1812u);
  EXPECT_EQ(pairs.size(), 915u);
  EXPECT_EQ(keyed.front(), GbkBytes("健"));
  EXPECT_EQ(keyed.back(), GbkBytes("罐"));
  EXPECT_EQ(std::string(Texts().KangxiPairs).substr(0, GbkBytes("√轩|軒|10|√泽|澤|17|√荣|榮|14|").size()),
            GbkBytes("√轩|軒|10|√泽|澤|17|√荣|榮|14|"));
  const std::set<std::string> keyedSet(keyed.begin(), keyed.end());
  EXPECT_EQ(keyedSet.size(), keyed.size());
  // Each pair entry: "√", key, "|", traditional form, "|", count, "|".
  std::set<std::string> traditional;
  const std::string_view pairText = Texts().KangxiPairs;
  // Up to the count, a pair entry has fixed widths: √ at 0, key at 2, bar at 4, traditional form
  // at 5, bar at 7. The walk therefore resumes after the bar that follows the count, searching
  // from offset 8.
  for (std::size_t at = 0; at + 7 <= pairText.size();) {
    traditional.emplace(pairText.substr(at + 5, 2));
    at = NextBar(pairText, at + 8);
    if (at == 0) break;
  }
  // There are as many distinct traditional forms as keys, so no two pairs share a form.
  EXPECT_EQ(traditional.size(), pairs.size());
  std::set<std::uint16_t> counted;
  for (const std::uint16_t c : Characters(Texts().KangxiCounts)) counted.insert(c);
  // No pair key may appear among the keyed keys, the traditional forms or the counted characters.
  // No keyed key may appear among the counted characters.
  for (const std::string& key : pairs) {
    EXPECT_FALSE(keyedSet.contains(key));
    EXPECT_FALSE(traditional.contains(key));
    EXPECT_FALSE(counted.contains(std::uint16_t(std::uint8_t(key[0]) << 8 | std::uint8_t(key[1]))));
  }
  for (const std::string& key : keyed) {
    EXPECT_FALSE(counted.contains(std::uint16_t(std::uint8_t(key[0]) << 8 | std::uint8_t(key[1]))));
  }
}

TEST(TableLayout, OneStrokeCountPerCell) {
  ASSERT_EQ(Texts().SimplifiedStrokes.size(), 6768u);
  EXPECT_EQ(Texts().SimplifiedStrokes[0], 10);     // 啊
  EXPECT_EQ(Texts().SimplifiedStrokes[3755], 0);   // D7FA, empty
  EXPECT_EQ(Texts().SimplifiedStrokes[6767], 23);  // 齄
}

TEST(TableLayout, CountListOrderAndFields) {
  const std::string text(Texts().KangxiCounts);
  EXPECT_TRUE(Near(text.size(), 17744)) << text.size();
  EXPECT_EQ(text.substr(0, GbkBytes("啊16 阿").size()), GbkBytes("啊16 阿"));
  EXPECT_EQ(text.substr(text.size() - GbkBytes("颃13 炜13").size()), GbkBytes("颃13 炜13"));
  // Entries: character, two-byte count field, separator.
  static const std::regex field("^( [0-9]|[0-9] |[0-9][0-9]|[0-9]\r)$");
  std::vector<std::uint16_t> order;
  std::size_t entries = 0, crlf = 0;
  for (std::size_t at = 0; at < text.size();) {
    ASSERT_TRUE(IsLeadByte(text[at])) << at;
    order.push_back(std::uint16_t(std::uint8_t(text[at]) << 8 | std::uint8_t(text[at + 1])));
    EXPECT_TRUE(std::regex_match(text.substr(at + 2, 2), field)) << at;
    if (text[at + 3] == '\r') ++crlf;
    // Each entry is five bytes: two for the character, two for the count field and one separator,
    // which is the LF after a CR.
    at += 5;
    ++entries;
  }
  EXPECT_EQ(crlf, 1u);
  EXPECT_TRUE(Near(entries, 3549)) << entries;
  const std::uint16_t dai = G("黛").Code();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[order.size() - 3], dai);
  // Codes never decrease up to 黛, third from the end; the last two entries are left out of the
  // order check.
  for (std::size_t i = 1; i + 2 < order.size(); ++i) EXPECT_LE(order[i - 1], order[i]) << i;
}

}  // namespace
}  // namespace lunavex::reference
