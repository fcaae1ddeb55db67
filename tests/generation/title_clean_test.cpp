#include "generation/title_clean.h"
#include "common/case_names.h"

#include <gtest/gtest.h>

namespace lunavex {
namespace {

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

TEST_P(Clean, RemovesListedCharacters) {
  EXPECT_EQ(CleanTitle(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().cleaned));
}

INSTANTIATE_TEST_SUITE_P(Titles, Clean,
                         testing::Values(CleanCase{"Ab我爱12小丽!", "我爱小丽"}, CleanCase{"我 爱", "我 爱"},
                                         CleanCase{"ABCXYZ王涛", "王涛"}, CleanCase{"0123456789", ""},
                                         CleanCase{"?!.()[]{};:,<>|\\/-+=", ""}, CleanCase{"", ""},
                                         // Other ASCII signs and full-width forms stay.
                                         CleanCase{"我@#$%^&*_~'\"`爱", "我@#$%^&*_~'\"`爱"},
                                         CleanCase{"我，爱（你）", "我，爱（你）"}, CleanCase{"Ａ１我", "Ａ１我"}),
                         testing_support::NameByField<&CleanCase::text>());

TEST(CleanTitle, IgnoresOnlyAsciiCase) {
  // The Kelvin sign folds to "k" in Unicode but is no ASCII letter.
  const QString kelvin = QString(QChar(0x212A));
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
  };
  for (const auto& c : cases) EXPECT_EQ(CleanGenerationTitle(c.typed), c.cleaned) << c.typed.toStdString();
}

TEST(SplitTitleCharacters, CutsCharactersNotBytePairs) {
  EXPECT_EQ(SplitTitleCharacters(QStringLiteral("我 爱")),
            (QStringList{QStringLiteral("我"), QStringLiteral(" "), QStringLiteral("爱")}));
  EXPECT_EQ(SplitTitleCharacters(QStringLiteral("我爱小丽")).size(), 4);
  EXPECT_TRUE(SplitTitleCharacters(QString()).isEmpty());
  const QString wide = QString::fromUcs4(U"𠀀我");
  EXPECT_EQ(SplitTitleCharacters(wide), (QStringList{QString::fromUcs4(U"𠀀"), QStringLiteral("我")}));
}

}  // namespace
}  // namespace lunavex
