#pragma once
// Searching GBK byte texts by whole characters: a search tries every byte
// position from the start, skipping the trail byte after each lead byte
// (0x80 or more), so a match never starts inside a double-byte character.
// Bytes compare exactly: a trail byte never matches its ASCII case twin.
#include <cstdint>
#include <string_view>

namespace lunavex::reference {

// One double-byte GBK character.
struct GbkChar {
  std::uint8_t lead = 0;
  std::uint8_t trail = 0;
  constexpr std::uint16_t Code() const { return std::uint16_t(lead << 8 | trail); }
  std::string_view Bytes() const { return {reinterpret_cast<const char*>(this), 2}; }
  bool operator==(const GbkChar&) const = default;
};
static_assert(sizeof(GbkChar) == 2);

constexpr GbkChar MakeGbkChar(std::uint16_t code) { return {std::uint8_t(code >> 8), std::uint8_t(code)}; }

// True for a byte that starts a double-byte character.
constexpr bool IsLeadByte(char byte) { return std::uint8_t(byte) >= 0x80; }

// 0-based position of the first occurrence of separator, or -1. An empty
// separator is found at 0 in a text that is not empty.
long FindFirst(std::string_view text, std::string_view separator);

// The bytes before the first occurrence ("" when absent or at the start).
std::string_view BytesBefore(std::string_view text, std::string_view separator);
// The bytes after the first occurrence; when absent, the text without its
// first separator.size() bytes ("" when nothing is left).
std::string_view BytesAfter(std::string_view text, std::string_view separator);

// Leading spaces and tabs skipped, then the decimal digits up to the first
// other byte; 0 when there is no digit.
int ReadNumber(std::string_view text);

}  // namespace lunavex::reference
