#include <gtest/gtest.h>

#include <QByteArray>

#include "reference/line_index.h"

namespace lunavex::reference {
namespace {

std::optional<QByteArray> Find(const LineIndex& index, const QByteArray& key) {
  const auto file = index.Find(key);
  if (!file) return std::nullopt;
  return file->toByteArray();
}

TEST(LineIndex, FindsTheFirstMatchThatStartsACharacter) {
  // "\x81\x7c" is a character whose second byte is the byte of "|", and
  // "\x81\x59" one whose second byte is that of "Y".
  const QByteArray text(
      "\x81\x7c|1.html\r\n\x81\x40|2.html\r\n//|3.html\r\n\x81\x59|4.html\r\nY|5.html\r\n\x81\x79|6.html\r\n"
      "\x81\x41|7.html\r\n\x81\x61|8.html\r\nlast|9.html");
  const LineIndex index(text, {});
  const struct {
    QByteArray key;
    std::optional<QByteArray> file;
  } cases[] = {
      {"\x81\x7c", "1.html"},   {"\x81\x40", "2.html"},      {"//", "3.html"},
      {"/", "3.html"},                                   // the match need not start a line
      {"Y", "5.html"},                                   // not the second byte of "\x81\x59"
      {"y", std::nullopt},      {"\x81\x61", "8.html"},  // not its ASCII case twin "\x81\x41"
      {"last", "9.html"},                                // a last line without CRLF
      {"1.html", std::nullopt}, {"//|3.html", std::nullopt}, {"|", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(index, c.key), c.file) << c.key.toHex().constData();
}

TEST(LineIndex, PrefixMakesTheWholeKeyMatch) {
  const QByteArray text(
      "|b|1.htm\r\n|a|2.htm\r\n|b|3.htm\r\n|\xc5\xb7\xd1\xf4|4.htm\r\n|\xc5\xb7|5.htm\r\n|\xb8\xbb|6.htm");
  const LineIndex index(text, "|");
  const struct {
    QByteArray key;
    std::optional<QByteArray> file;
  } cases[] = {
      {"b", "1.htm"},  // the first of two lines
      {"a", "2.htm"},
      {"\xc5\xb7", "5.htm"},  // 欧, not the start of 欧阳
      {"\xc5\xb7\xd1\xf4", "4.htm"},
      {"\xd1\xf4", std::nullopt},  // 阳, the end of 欧阳
      {"\xb8\xbb", "6.htm"},
      {"b ", std::nullopt},
      {"1.htm", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(index, c.key), c.file) << c.key.toHex().constData();
}

TEST(LineIndex, EmptyKeyLineIsKept) {
  const QByteArray text("|10469.html\r\nx|1.html\r\n");
  const LineIndex index(text, {});
  EXPECT_EQ(Find(index, ""), QByteArray("10469.html"));
}

}  // namespace
}  // namespace lunavex::reference
