/*
 * Checks the fixed reference lists and page addresses. It covers the twelve star-sign items and
 * their CRLF text, the four horoscope entries whose digits choose a page, and the way a base
 * address joins the calendar, lucky-day, help, contact and sample pages.
 */
#include <gtest/gtest.h>

#include "reference/horoscope_pages.h"
#include "reference/site_pages.h"

namespace {

using namespace lunavex::reference;

TEST(StarSignsTest, TwelveItemsInOrder) {
  const QStringList& items = StarSignItems();
  ASSERT_EQ(items.size(), 12);
  EXPECT_EQ(items.first(), QStringLiteral("白羊座 03月21日-04月19日"));
  EXPECT_EQ(items[4], QStringLiteral("狮子座 07月23日-08月22日"));
  EXPECT_EQ(items[9], QStringLiteral("摩羯座 12月22日-01月19日"));
  EXPECT_EQ(items.last(), QStringLiteral("双鱼座 02月19日-03月20日"));
  // Each item in StarSignDatesText ends with CRLF, the last one included, so twelve items give
  // exactly twelve CRLFs.
  EXPECT_TRUE(StarSignDatesText().startsWith(QStringLiteral("白羊座 03月21日-04月19日\r\n金牛座 ")));
  EXPECT_TRUE(StarSignDatesText().endsWith(QStringLiteral("双鱼座 02月19日-03月20日\r\n")));
  EXPECT_EQ(StarSignDatesText().count(QStringLiteral("\r\n")), 12);
}

TEST(HoroscopePagesTest, EntriesAndAddresses) {
  const QList<HoroscopeEntry>& entries = HoroscopeEntries();
  ASSERT_EQ(entries.size(), 4);
  const char* texts[] = {"今日运势", "明日运势", "本周运势", "本月运势"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].Text, QString::fromUtf8(texts[i]));
    EXPECT_EQ(entries[i].PageDigit, QString::number(i + 1));
  }
  const struct {
    int sign;
    const char* digit;
    const char* page;
  } cases[] = {{5, "3", "astro53.htm"}, {12, "1", "astro121.htm"}, {10, "4", "astro104.htm"}, {1, "4", "astro14.htm"}};
  for (const auto& c : cases) {
    EXPECT_EQ(HoroscopePageAddress("https://c.test", c.sign, c.digit),
              QStringLiteral("https://c.test/P20111229/astro/") + QString::fromUtf8(c.page));
  }
}

TEST(SitePagesTest, CalendarPagesAndLinksWithOneSlash) {
  EXPECT_EQ(CalendarPageAddress("https://c.test"), QStringLiteral("https://c.test/wnl2/index.html"));
  EXPECT_EQ(LuckyDayPageAddress("https://c.test"), QStringLiteral("https://c.test/j2010.htm"));
  // The site address ends in "/" and the pages start with one: the join keeps one.
  EXPECT_EQ(HelpPageAddress("https://s.test/cts/"), QStringLiteral("https://s.test/cts/help/"));
  EXPECT_EQ(ContactPageAddress("https://s.test/cts/"), QStringLiteral("https://s.test/cts/about.htm"));
  EXPECT_EQ(SamplePageAddress("https://s.test/cts/"), QStringLiteral("https://s.test/cts/sample.htm"));
  // With no trailing slash on the site address, the join still puts exactly one slash before the
  // page.
  EXPECT_EQ(HelpPageAddress("https://s.test"), QStringLiteral("https://s.test/help/"));
}

}  // namespace
