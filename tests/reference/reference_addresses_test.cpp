/*
 * Checks the address builders for the reference pages, each of which joins host, folder and a
 * fixed subpath. It also checks that the history page pairs its caption with a query that
 * percent-encodes the GBK bytes of the month-and-day text.
 */
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "reference/reference_addresses.h"

namespace lunavex::reference {
namespace {

TEST(ReferenceAddresses, PagesLieUnderHostAndFolder) {
  const QString host = "http://127.0.0.1:8080", folder = "cts";
  EXPECT_EQ(DictionaryPinyinIndexAddress(host, folder), "http://127.0.0.1:8080/cts/html2/");
  EXPECT_EQ(DictionaryRadicalIndexAddress(host, folder), "http://127.0.0.1:8080/cts/html/");
  EXPECT_EQ(DictionaryPageAddress(host, folder, "1617.html"), "http://127.0.0.1:8080/cts/html3/1617.html");
  EXPECT_EQ(SurnameListAddress(host, folder), "http://127.0.0.1:8080/cts/page3/index.htm");
  EXPECT_EQ(SurnamePageAddress(host, folder, "2009_05_27_1.htm"), "http://127.0.0.1:8080/cts/page3/2009_05_27_1.htm");
  // A folder with a slash inside it is kept whole between the host and the subpath.
  EXPECT_EQ(DictionaryPageAddress("https://h.example", "a/b", "9.html"), "https://h.example/a/b/html3/9.html");
}

TEST(HistoryPage, CaptionAndGbkQueryForTheDate) {
  struct Case {
    int month, day;
    const char* caption;
    const char* query;
  } const cases[] = {
      {3, 5, "历史上的今天3月5日", "3%D4%C25%C8%D5"},
      {12, 31, "历史上的今天12月31日", "12%D4%C231%C8%D5"},
      {7, 31, "历史上的今天7月31日", "7%D4%C231%C8%D5"},
      {1, 1, "历史上的今天1月1日", "1%D4%C21%C8%D5"},
  };
  for (const Case& c : cases) {
    const HistoryPage page = MakeHistoryPage("http://127.0.0.1:9", c.month, c.day);
    EXPECT_EQ(page.Caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(page.Address, QString("http://127.0.0.1:9/today/index.asp?key=") + c.query);
    // The query holds the date text's GBK bytes.
    const QByteArray query = page.Address.section("key=", 1).toLatin1();
    EXPECT_EQ(gbk::Decode(QByteArray::fromPercentEncoding(query)),
              QString::fromUtf8(c.caption).mid(QStringLiteral("历史上的今天").size()));
  }
}

}  // namespace
}  // namespace lunavex::reference
