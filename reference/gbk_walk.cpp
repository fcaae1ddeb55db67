/*
 * Gives a character-aligned search over GBK bytes, the slices on either side of the first match,
 * and a bounded reader for decimal fields.
 */
#include "reference/gbk_walk.h"

namespace lunavex::reference {

long FindFirst(std::string_view text, std::string_view separator) {
  if (separator.empty()) return text.empty() ? -1 : 0;
  for (std::size_t at = 0; at + separator.size() <= text.size(); ++at) {
    if (text.compare(at, separator.size(), separator) == 0) return long(at);
    // A lead byte also skips its trail, so no match is ever tried from inside a double-byte
    // character.
    if (IsLeadByte(text[at])) ++at;
  }
  return -1;
}

std::string_view BytesBefore(std::string_view text, std::string_view separator) {
  const long at = FindFirst(text, separator);
  return at <= 0 ? std::string_view() : text.substr(0, std::size_t(at));
}

std::string_view BytesAfter(std::string_view text, std::string_view separator) {
  // Example: ab|cd with | gives 5 - 2 - 1 = 2 kept bytes, cd. When the separator is absent,
  // BytesBefore is empty and only the separator's length is cut.
  const long keep = long(text.size()) - long(BytesBefore(text, separator).size()) - long(separator.size());
  return keep <= 0 ? std::string_view() : text.substr(text.size() - std::size_t(keep));
}

int ReadNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  int value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (value > 100000000) break;  // far beyond any count; keeps the value in range
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

}  // namespace lunavex::reference
