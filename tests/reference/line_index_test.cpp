#include "reference/line_index.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace lunavex {
namespace {

std::optional<QByteArray> Find(const LineIndex& index, const QByteArray& key) {
  const auto file = index.Find(key);
  if (!file) return std::nullopt;
  return file->toByteArray();
}

TEST(LineIndex, KeyRunsToTheLastBarOfItsLine) {
  // "\x81\x7c" is a character whose second byte is the byte of "|".
  const QByteArray text("\x81\x7c|1.html\r\n\x81|2.html\r\nab|c|3.html\r\n");
  const LineIndex index(text, {});
  EXPECT_EQ(Find(index, "\x81\x7c"), QByteArray("1.html"));
  EXPECT_EQ(Find(index, "\x81"), QByteArray("2.html"));
  EXPECT_EQ(Find(index, "ab|c"), QByteArray("3.html"));
  EXPECT_EQ(Find(index, "ab"), std::nullopt);
  EXPECT_EQ(index.size(), 3);
}

TEST(LineIndex, FirstLineOfARepeatedKeyCounts) {
  const QByteArray text("|b|1.htm\r\n|a|2.htm\r\n|b|3.htm\r\n|a|4.htm\r\n");
  const LineIndex index(text, "|");
  EXPECT_EQ(Find(index, "b"), QByteArray("1.htm"));
  EXPECT_EQ(Find(index, "a"), QByteArray("2.htm"));
  EXPECT_EQ(index.size(), 2);
}

TEST(LineIndex, KeysCompareExactly) {
  const QByteArray text("Y|1.html\r\n\x81\x41|2.html\r\n\x81\x61|3.html\r\n");
  const LineIndex index(text, {});
  EXPECT_EQ(Find(index, "y"), std::nullopt);
  EXPECT_EQ(Find(index, "Y"), QByteArray("1.html"));
  EXPECT_EQ(Find(index, "\x81\x61"), QByteArray("3.html"));
  EXPECT_EQ(Find(index, "Y "), std::nullopt);
  EXPECT_EQ(Find(index, ""), std::nullopt);
}

TEST(LineIndex, LinesWithoutPrefixOrBarAreLeftOut) {
  const QByteArray text("a|1.htm\r\n|b2.htm\r\n|c|3.htm\r\n\r\n|d|4.htm");
  const LineIndex index(text, "|");
  EXPECT_EQ(Find(index, "a"), std::nullopt);
  EXPECT_EQ(Find(index, "b2.htm"), std::nullopt);
  EXPECT_EQ(Find(index, "c"), QByteArray("3.htm"));
  EXPECT_EQ(Find(index, "d"), QByteArray("4.htm"));  // last line without CRLF
  EXPECT_EQ(index.size(), 2);
}

TEST(LineIndex, EmptyKeyLineIsKept) {
  const QByteArray text("|10469.html\r\nx|1.html\r\n");
  const LineIndex index(text, {});
  EXPECT_EQ(Find(index, ""), QByteArray("10469.html"));
}

}  // namespace
}  // namespace lunavex
