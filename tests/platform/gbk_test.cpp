/*
 * Checks the GBK (code page 936) helpers. Encode and Decode round-trip text and report failure
 * through an optional bool, and CanEncode must agree with Encode's flag. ByteLength estimates the
 * stored size, and IsGb2312Hanzi accepts exactly the GB2312 hanzi rows.
 */
#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace gbk = lunavex::gbk;

namespace {

TEST(GbkTest, EncodesChineseAndAsciiToCodePage936Bytes) {
  bool ok = false;
  const QByteArray bytes = gbk::Encode(QStringLiteral("我爱a小丽"), &ok);
  EXPECT_TRUE(ok);
  // Nine bytes in all: two for each of the four hanzi and one for the ASCII a, which GBK keeps as
  // a single byte.
  EXPECT_EQ(bytes.toHex(), QByteArray("ced2b0ae61d0a1c0f6"));
  EXPECT_EQ(gbk::Decode(bytes), QStringLiteral("我爱a小丽"));
}

TEST(GbkTest, ReportsCharactersWithoutGbkCode) {
  struct Case {
    QString text;
    bool encodable;
  };
  const Case cases[] = {
      {QStringLiteral("诗词押韵"), true},
      {QStringLiteral("丂"), true},  // GBK, outside GB2312
      {QString(), true},
      {QStringLiteral("a😀b"), false},         // outside the BMP
      {QStringLiteral("한"), false},          // Hangul syllable
      {QString(QChar(0xD800)) + "a", false},  // lone surrogate
  };
  for (const Case& c : cases) {
    // The flag starts at the opposite of the expected answer, so the check fails unless Encode
    // actually writes it.
    bool ok = !c.encodable;
    gbk::Encode(c.text, &ok);
    EXPECT_EQ(ok, c.encodable) << c.text.toStdString();
    EXPECT_EQ(gbk::CanEncode(c.text), c.encodable) << c.text.toStdString();
  }
}

TEST(GbkTest, DecodeReportsInvalidAndCutSequences) {
  bool ok = true;
  gbk::Decode(QByteArray::fromHex("b1be81ff"), &ok);
  EXPECT_FALSE(ok);
  ok = true;
  gbk::Decode(QByteArray::fromHex("41b1"), &ok);  // lead byte without its trail
  EXPECT_FALSE(ok);
  ok = false;
  EXPECT_EQ(gbk::Decode(QByteArray::fromHex("b1be"), &ok), QStringLiteral("本"));
  EXPECT_TRUE(ok);
}

TEST(GbkTest, ByteLengthCountsTwoForEveryNonAsciiCharacter) {
  EXPECT_EQ(gbk::ByteLength(QStringLiteral("我爱小丽")), 8);
  EXPECT_EQ(gbk::ByteLength(QStringLiteral("ab我")), 4);
  // A character outside the BMP counts two, not four for its surrogate pair. The Hangul syllable
  // also counts two even though Encode rejects it, so the length does not depend on whether
  // encoding succeeds.
  EXPECT_EQ(gbk::ByteLength(QStringLiteral("a😀")), 3);
  EXPECT_EQ(gbk::ByteLength(QStringLiteral("한a")), 3);
  EXPECT_EQ(gbk::ByteLength(QString()), 0);
}

TEST(GbkTest, Gb2312HanziAreExactlyTheRowsOfLevelOneAndTwo) {
  int count = 0;
  // Every BMP code unit is tried, lone surrogates included.
  for (int u = 0; u < 0x10000; ++u) {
    if (gbk::IsGb2312Hanzi(QChar(char16_t(u)))) ++count;
  }
  EXPECT_EQ(count, 6763);
  EXPECT_TRUE(gbk::IsGb2312Hanzi(u'啊'));   // B0A1, the first
  EXPECT_TRUE(gbk::IsGb2312Hanzi(u'座'));   // D7F9, end of row 55
  EXPECT_TRUE(gbk::IsGb2312Hanzi(u'齄'));   // F7FE, the last
  EXPECT_FALSE(gbk::IsGb2312Hanzi(u'丂'));  // GBK only
  EXPECT_FALSE(gbk::IsGb2312Hanzi(u'。'));  // symbol row
  EXPECT_FALSE(gbk::IsGb2312Hanzi(u'A'));
}

TEST(GbkTest, AsciiLowerFoldsOnlyAsciiLetters) {
  EXPECT_EQ(gbk::AsciiLower(QStringLiteral("AbZ诗Ä[]")), QStringLiteral("abz诗Ä[]"));
}

}  // namespace
