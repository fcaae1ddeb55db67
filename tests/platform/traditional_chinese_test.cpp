/*
 * Checks that ToTraditional turns whole simplified texts into traditional ones, leaving characters
 * without a traditional form, Latin letters, digits and punctuation unchanged, and that it reports
 * success through its flag.
 */
#include <gtest/gtest.h>

#include "platform/traditional_chinese.h"

namespace traditional_chinese = lunavex::traditional_chinese;

namespace {

TEST(TraditionalChineseTest, ConvertsWholeTexts) {
  struct Case {
    QString simplified;
    QString traditional;
  };
  const Case cases[] = {
      {QStringLiteral("国家"), QStringLiteral("國家")},
      {QStringLiteral("我爱小丽"), QStringLiteral("我愛小麗")},
      {QStringLiteral("龙a凤"), QStringLiteral("龍a鳳")},
      {QStringLiteral("海天"), QStringLiteral("海天")},  // no traditional form
      {QStringLiteral("v10.0"), QStringLiteral("v10.0")},
  };
  for (const Case& c : cases) {
    // Starting from false means a call that never sets the flag fails the check below.
    bool ok = false;
    EXPECT_EQ(traditional_chinese::ToTraditional(c.simplified, &ok), c.traditional) << c.simplified.toStdString();
    EXPECT_TRUE(ok) << c.simplified.toStdString();
  }
}

}  // namespace
