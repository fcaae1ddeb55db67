/*
 * Pins the behaviour of TextBefore and TextAfter, which split text at the first occurrence of a
 * separator. ASCII letters match without regard to case, while other characters must match
 * exactly.
 */
#include <gtest/gtest.h>

#include "platform/text_helpers.h"

namespace {

// One case: the text, the separator, the expected result of each helper, and a name for the
// failure message.
struct Case {
  const char* name;
  QString text;
  QString separator;
  QString before;
  QString after;
};

TEST(TextHelpersTest, CutsAtTheFirstOccurrence) {
  // The table also fixes two edge cases. When the separator is absent, TextBefore gives empty and
  // TextAfter drops as many leading characters as the separator is long: abc with | gives bc, and
  // the three-character xyz uses up all of ab. An empty separator matches at the start, so nothing
  // comes before it and the whole text comes after.
  const Case cases[] = {
      {"mode text by 字", QStringLiteral("从第3字递增[顺序]"), QStringLiteral("字"), QStringLiteral("从第3"),
       QStringLiteral("递增[顺序]")},
      {"mode text by 第", QStringLiteral("从第3字递增[顺序]"), QStringLiteral("第"), QStringLiteral("从"),
       QStringLiteral("3字递增[顺序]")},
      {"poem cell", QStringLiteral("之|zhi|"), QStringLiteral("|"), QStringLiteral("之"), QStringLiteral("zhi|")},
      {"separator first", QStringLiteral("|abc"), QStringLiteral("|"), QString(), QStringLiteral("abc")},
      {"first of several", QStringLiteral("a,b,c"), QStringLiteral(","), QStringLiteral("a"), QStringLiteral("b,c")},
      {"lower finds upper", QStringLiteral("诗ABC词"), QStringLiteral("bc"), QStringLiteral("诗A"),
       QStringLiteral("词")},
      {"upper finds lower", QStringLiteral("x=abc=y"), QStringLiteral("=ABC="), QStringLiteral("x"),
       QStringLiteral("y")},
      {"only ASCII folds", QStringLiteral("äÄ"), QStringLiteral("Ä"), QStringLiteral("ä"), QString()},
      // 亅 is 81 7C in GBK: its trail byte is never the separator "|".
      {"trail byte 7C", QStringLiteral("亅亅|x"), QStringLiteral("|"), QStringLiteral("亅亅"), QStringLiteral("x")},
      {"separator at end", QStringLiteral("ab|"), QStringLiteral("|"), QStringLiteral("ab"), QString()},
      {"absent, ASCII", QStringLiteral("abc"), QStringLiteral("|"), QString(), QStringLiteral("bc")},
      {"absent, two-character separator", QStringLiteral("我爱小丽"), QStringLiteral("你好"), QString(),
       QStringLiteral("小丽")},
      {"absent, separator longer than text", QStringLiteral("ab"), QStringLiteral("xyz"), QString(), QString()},
      {"empty separator", QStringLiteral("abc"), QString(), QString(), QStringLiteral("abc")},
      {"empty text", QString(), QStringLiteral("|"), QString(), QString()},
      {"both empty", QString(), QString(), QString(), QString()},
  };
  // Both helpers run on every case, and the case name is printed on failure.
  for (const Case& c : cases) {
    EXPECT_EQ(lunavex::TextBefore(c.text, c.separator), c.before) << c.name;
    EXPECT_EQ(lunavex::TextAfter(c.text, c.separator), c.after) << c.name;
  }
}

}  // namespace
