/*
 * Tests FilterIllOmenedCharacters, which replaces each listed character with another, one for one,
 * and leaves all else alone. The table gives each pair as two-byte GBK codes in the filter's
 * order, and FromGbk turns them into characters through gbk::Decode. The tests cover each pair
 * inside text, all pairs at once, some worked examples, texts that must not change, and a poem
 * whose GBK byte length must stay the same.
 */
#include <gtest/gtest.h>

#include "generation/ill_omen_filter.h"
#include "platform/gbk.h"

namespace lunavex {
namespace {

// Each code is one two-byte GBK character.
struct Row {
  unsigned char found[2];
  unsigned char replacement[2];
};

// GBK codes: found, replacement, in the filter's order.
constexpr Row kRows[] = {
    {{0xB3, 0xDC}, {0xB3, 0xD5}}, {{0xC2, 0xF1}, {0xC2, 0xF5}}, {{0xCD, 0xF6}, {0xCD, 0xF8}},
    {{0xE6, 0xBE}, {0xB1, 0xAD}}, {{0xE6, 0xAA}, {0xC7, 0xD1}}, {{0xB0, 0xA7}, {0xB0, 0xAE}},
    {{0xB7, 0xD8}, {0xCE, 0xC6}}, {{0xCB, 0xC0}, {0xCB, 0xBC}}, {{0xCA, 0xF3}, {0xCA, 0xF7}},
    {{0xC7, 0xFC}, {0xC7, 0xFA}}, {{0xB2, 0xA1}, {0xB1, 0xFD}}, {{0xB1, 0xAF}, {0xB1, 0xB4}},
    {{0xC4, 0xB9}, {0xC4, 0xBE}}, {{0xCB, 0xA5}, {0xCB, 0xA7}}, {{0xB9, 0xED}, {0xB9, 0xF0}},
    {{0xBF, 0xDE}, {0xBF, 0xDD}}, {{0xCA, 0xAC}, {0xCA, 0xB1}}, {{0xBF, 0xD3}, {0xBF, 0xCF}},
    {{0xBB, 0xEA}, {0xBB, 0xEB}}, {{0xD4, 0xE1}, {0xD4, 0xE0}}, {{0xBA, 0xDE}, {0xBA, 0xE1}},
    {{0xC0, 0xE1}, {0xC0, 0xD7}}, {{0xB7, 0xF2}, {0xB8, 0xA3}}, {{0xD3, 0xFC}, {0xD3, 0xF1}},
    {{0xD2, 0xF5}, {0xD3, 0xB0}}, {{0xB5, 0xEC}, {0xB5, 0xEA}}, {{0xC9, 0xAE}, {0xCA, 0xA5}},
    {{0xB5, 0xF5}, {0xB5, 0xF1}}, {{0xA3, 0xA8}, {0xCE, 0xB4}}, {{0xA3, 0xA9}, {0xCE, 0xB4}},
    {{0xA1, 0xA3}, {0xCE, 0xB4}}, {{0xA1, 0xB6}, {0xCE, 0xB4}}, {{0xA1, 0xB7}, {0xCE, 0xB4}},
    {{0xA3, 0xBF}, {0xCE, 0xB4}}, {{0xA3, 0xAC}, {0xCE, 0xB4}}, {{0xD4, 0xA9}, {0xD4, 0xB5}},
    {{0xB1, 0xD0}, {0xB1, 0xC8}}, {{0xD1, 0xD9}, {0xD1, 0xCC}}, {{0xD8, 0xA3}, {0xCE, 0xE8}},
    {{0xBB, 0xC2}, {0xBB, 0xC3}},
};

// Decoding must succeed and give exactly one character, so a bad row fails the test instead of
// yielding a longer or empty string.
QString FromGbk(const unsigned char (&code)[2]) {
  bool ok = false;
  const QString text = gbk::Decode(QByteArray(reinterpret_cast<const char*>(code), 2), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(text.size(), 1);
  return text;
}

TEST(FilterIllOmenedCharacters, ReplacesEveryRowInsideText) {
  for (const Row& row : kRows) {
    const QString found = FromGbk(row.found);
    const QString replacement = FromGbk(row.replacement);
    SCOPED_TRACE(found.toStdString());
    EXPECT_EQ(FilterIllOmenedCharacters(found), replacement);
    // The character appears twice among others, so every occurrence must be replaced and the
    // neighbours must stay.
    EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("春") + found + QStringLiteral("风") + found),
              QStringLiteral("春") + replacement + QStringLiteral("风") + replacement);
  }
}

TEST(FilterIllOmenedCharacters, TextOfOnlyReplacedCharacters) {
  QString all;
  QString expected;
  for (const Row& row : kRows) {
    all += FromGbk(row.found);
    expected += FromGbk(row.replacement);
  }
  const QString filtered = FilterIllOmenedCharacters(all);
  EXPECT_EQ(filtered, expected);
  // Every replacement is also a two-byte GBK character, so the byte length does not change.
  EXPECT_EQ(gbk::ByteLength(filtered), gbk::ByteLength(all));
  // Nothing that comes out is replaced again.
  EXPECT_EQ(FilterIllOmenedCharacters(filtered), filtered);
}

TEST(FilterIllOmenedCharacters, Examples) {
  EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("死亡")), QStringLiteral("思网"));
  EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("哀爱")), QStringLiteral("爱爱"));
  EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("丈夫")), QStringLiteral("丈福"));
  // Full-width parentheses are replaced like characters, and several table rows share the same
  // replacement.
  EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("（春风）")), QStringLiteral("未春风未"));
}

TEST(FilterIllOmenedCharacters, UntouchedTexts) {
  const QString plain = QStringLiteral("床前明月光 疑是地上霜 ");
  EXPECT_EQ(FilterIllOmenedCharacters(plain), plain);
  EXPECT_EQ(FilterIllOmenedCharacters(QString()), QString());
  // ASCII parentheses and question marks are not in the table, only their full-width forms.
  EXPECT_EQ(FilterIllOmenedCharacters(QStringLiteral("(a?b)")), QStringLiteral("(a?b)"));
}

TEST(FilterIllOmenedCharacters, PoemKeepsLengthAndBlanks) {
  const QString poem = QStringLiteral("死生契阔兮 鬼斧神工哭 病树前头坟 泪眼问花吊 ");
  const QString filtered = FilterIllOmenedCharacters(poem);
  // Each of the four groups has five two-byte characters and a one-byte space: 4 × (10 + 1) = 44.
  EXPECT_EQ(gbk::ByteLength(poem), 44);
  EXPECT_EQ(gbk::ByteLength(filtered), 44);
  EXPECT_EQ(filtered, QStringLiteral("思生契阔兮 桂斧神工枯 饼树前头纹 雷眼问花雕 "));
}

}  // namespace
}  // namespace lunavex
