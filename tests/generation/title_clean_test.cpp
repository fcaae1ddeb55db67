/*
 * Tests the title cleaning helpers. CleanTitle drops the listed ASCII characters in either ASCII
 * case, plus C0, DEL and C1 controls, and keeps every other sign. CleanGenerationTitle also drops
 * blanks and anything GBK cannot encode, returning a null string when nothing is left.
 * SplitTitleCharacters cuts a title into whole characters. Each test stands alone, with no shared
 * state.
 */
#include <gtest/gtest.h>

#include "common/case_names.h"
#include "generation/title_clean.h"

namespace lunavex {
namespace {

// The 56 come from 10 digits, 26 lowercase letters and 20 ASCII signs, and every one is checked to
// be below 0x80.
TEST(TitleStripCharacters, IsTheFiftySixCharacterList) {
  EXPECT_EQ(TitleStripCharacters.size(), 56);
  EXPECT_TRUE(TitleStripCharacters.startsWith(QStringLiteral("0123456789abc")));
  EXPECT_TRUE(TitleStripCharacters.endsWith(QStringLiteral("xyz?!.()[]{};:,<>|\\/-+=")));
  for (const QChar c : TitleStripCharacters) EXPECT_LT(c.unicode(), 0x80);
}

struct CleanCase {
  const char* text;
  const char* cleaned;
};

class Clean : public testing::TestWithParam<CleanCase> {};

// Both sides go through fromUtf8, so the Chinese literals compare as characters rather than bytes.
TEST_P(Clean, RemovesListedCharacters) {
  EXPECT_EQ(CleanTitle(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().cleaned));
}

// Uppercase input such as "ABCXYZ" is removed even though the list holds only lowercase letters.
INSTANTIATE_TEST_SUITE_P(Titles, Clean,
                         testing::Values(CleanCase{"Ab我爱12小丽!", "我爱小丽"}, CleanCase{"我 爱", "我 爱"},
                                         CleanCase{"ABCXYZ王涛", "王涛"}, CleanCase{"0123456789", ""},
                                         CleanCase{"?!.()[]{};:,<>|\\/-+=", ""}, CleanCase{"", ""},
                                         // Other ASCII signs and full-width forms stay.
                                         CleanCase{"我@#$%^&*_~'\"`爱", "我@#$%^&*_~'\"`爱"},
                                         CleanCase{"我，爱（你）", "我，爱（你）"}, CleanCase{"Ａ１我", "Ａ１我"}),
                         testing_support::NameByField<&CleanCase::text>());

// C0 controls, DEL and C1 controls go as well; other invisible characters
// are no control characters and stay.
TEST(CleanTitle, RemovesControlCharacters) {
  const struct {
    QString typed;
    QString cleaned;
  } cases[] = {
      {QStringLiteral("我爱") + QChar(0) + QStringLiteral("小丽"), QStringLiteral("我爱小丽")},
      {QStringLiteral("\t我\r\n爱\x1f"), QStringLiteral("我爱")},
      {QStringLiteral("我\x7f爱"), QStringLiteral("我爱")},
      {QStringLiteral("我\u0080\u0085\u009f爱"), QStringLiteral("我爱")},
      {QStringLiteral("我\u00a0爱\u200b"), QStringLiteral("我\u00a0爱\u200b")},
      {QStringLiteral("\x1e 我"), QStringLiteral(" 我")},
  };
  // The typed text is streamed on failure, so a failing case can be told apart from the others.
  for (const auto& c : cases) EXPECT_EQ(CleanTitle(c.typed), c.cleaned) << c.typed.toStdString();
}

TEST(CleanTitle, IgnoresOnlyAsciiCase) {
  // The Kelvin sign folds to "k" in Unicode but is no ASCII letter.
  const QString kelvin = QString(QChar(0x212A));
  // Only the ASCII "k" is removed; a full Unicode case fold would have removed the Kelvin sign
  // too.
  EXPECT_EQ(CleanTitle(kelvin + QStringLiteral("k")), kelvin);
}

TEST(CleanGenerationTitle, DropsBlanksAndWhatGbkCannotEncode) {
  const struct {
    QString typed;
    QString cleaned;
  } cases[] = {
      {QStringLiteral("Ab我 爱12小\u3000丽!"), QStringLiteral("我爱小丽")},
      {QString::fromUcs4(U"我😀爱𠀀\u05d0\u05d1丽"), QStringLiteral("我爱丽")},
      // GBK characters beyond GB2312 and GBK signs stay; the query decides.
      {QStringLiteral("我，爱（你）"), QStringLiteral("我，爱（你）")},
      {QStringLiteral("hello"), QString()},
      {QStringLiteral("  \u3000"), QString()},
      // A pasted NUL would become a title character of its own.
      {QStringLiteral("我爱") + QChar(0) + QStringLiteral("小丽"), QStringLiteral("我爱小丽")},
  };
  // An empty result is compared with a null QString, so the cleaner must return exactly QString()
  // for blank or all-ASCII input.
  for (const auto& c : cases) EXPECT_EQ(CleanGenerationTitle(c.typed), c.cleaned) << c.typed.toStdString();
}

TEST(SplitTitleCharacters, CutsCharactersNotBytePairs) {
  EXPECT_EQ(SplitTitleCharacters(QStringLiteral("我 爱")),
            (QStringList{QStringLiteral("我"), QStringLiteral(" "), QStringLiteral("爱")}));
  EXPECT_EQ(SplitTitleCharacters(QStringLiteral("我爱小丽")).size(), 4);
  EXPECT_TRUE(SplitTitleCharacters(QString()).isEmpty());
  const QString wide = QString::fromUcs4(U"𠀀我");
  // The supplementary character is a surrogate pair of two UTF-16 units, yet it must come back as
  // one list element.
  EXPECT_EQ(SplitTitleCharacters(wide), (QStringList{QString::fromUcs4(U"𠀀"), QStringLiteral("我")}));
}

}  // namespace
}  // namespace lunavex
