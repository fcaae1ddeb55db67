/*
 * Pins down the built-in article table and the helpers that work on an article text of the form
 * "title.htm|page". The table must have six menu groups in a fixed order and size. Page file names
 * must follow each group's folder rules, and a set of telling rows must map titles to their pages.
 * ArticleTitle must split a caption out of the text, and ArticlePageAddress must build a web
 * address from it. Find walks every group in order and returns the first entry with a given title,
 * which the later tests use to reach single rows.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "platform/pinyin.h"
#include "reference/article_pages.h"

namespace {

using namespace lunavex;
using namespace lunavex::reference;

// This is a linear search that returns nullptr when no title matches, so callers assert before
// dereferencing. The pointer refers into the list that ArticleGroups returns by reference.
const ArticleEntry* Find(const QString& title) {
  for (const ArticleGroup& group : ArticleGroups()) {
    for (const ArticleEntry& entry : group.Entries) {
      if (entry.Title == title) return &entry;
    }
  }
  return nullptr;
}

TEST(ArticleTableTest, GroupsSizesAndFolders) {
  const QList<ArticleGroup>& groups = ArticleGroups();
  // The ASSERT stops the test here because the loop below indexes six groups with no bounds check.
  ASSERT_EQ(groups.size(), 6);
  const struct {
    const char* menu;
    bool fortune;
    int entries;
  } expected[] = {{"[&M]民俗知识", false, 18}, {"家居风水", true, 4},  {"面相与生活", true, 21},
                  {"面相与财运", true, 15},    {"手相占卜", true, 26}, {"易学原文", true, 22}};
  // The expected sizes 18 + 4 + 21 + 15 + 26 + 22 add up to 106, the total checked after the loop.
  int total = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(groups[i].MenuText, QString::fromUtf8(expected[i].menu));
    EXPECT_EQ(groups[i].Fortune, expected[i].fortune);
    EXPECT_EQ(groups[i].Entries.size(), expected[i].entries);
    total += groups[i].Entries.size();
  }
  EXPECT_EQ(total, 106);
  EXPECT_EQ(groups[0].Entries.first().Title, QStringLiteral("百家姓"));
  EXPECT_EQ(groups[0].Entries.last().Title, QStringLiteral("绕口令选集"));
  EXPECT_EQ(groups[5].Entries.last().Title, QStringLiteral("鬼谷子神奇相法全书"));
}

TEST(ArticleTableTest, PageNamesKeepTheirFoldersRules) {
  // Folk pages (Fortune false) are bare lower-case letters followed by .htm.
  static const QRegularExpression initials(QStringLiteral("^[a-z]+\\.htm$"));
  // Fortune pages share one fixed digit prefix followed by a number with no leading zero. The
  // group captures that number for the range checks, e.g. 200992522246129.htm gives 129.
  static const QRegularExpression numbered(QStringLiteral("^200992522246([1-9][0-9]*)\\.htm$"));
  // The sets catch duplicates: 106 entries must give 106 distinct titles and 106 distinct page
  // names.
  QSet<QString> titles;
  QSet<QString> pages;
  QList<int> numbers;
  for (const ArticleGroup& group : ArticleGroups()) {
    for (const ArticleEntry& entry : group.Entries) {
      titles.insert(entry.Title);
      pages.insert(entry.PageFile);
      // The split takes the first "." and the first "|": neither may stand in a title.
      EXPECT_FALSE(entry.Title.contains('.') || entry.Title.contains('|')) << entry.Title.toStdString();
      if (!group.Fortune) {
        EXPECT_TRUE(initials.match(entry.PageFile).hasMatch()) << entry.PageFile.toStdString();
        continue;
      }
      const QRegularExpressionMatch m = numbered.match(entry.PageFile);
      ASSERT_TRUE(m.hasMatch()) << entry.PageFile.toStdString();
      const int n = m.captured(1).toInt();
      EXPECT_GE(n, 4);
      EXPECT_LE(n, 142);
      numbers.append(n);
    }
  }
  EXPECT_EQ(titles.size(), 106);
  EXPECT_EQ(pages.size(), 106);
  // 106 entries less the 18 folk ones leave 88 numbered pages. The ASSERT also keeps min_element
  // and max_element from dereferencing the end of an empty list.
  ASSERT_EQ(numbers.size(), 88);
  EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 4);
  EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), 142);
  // Table order does not follow page number, so code must not assume the numbered pages are
  // sorted.
  EXPECT_FALSE(std::is_sorted(numbers.begin(), numbers.end()));
}

TEST(ArticleTableTest, TellingRows) {
  const struct {
    const char* title;
    const char* page;
  } rows[] = {
      {"百家姓", "bjx.htm"},
      {"三字经", "szj.htm"},
      {"三十六计", "sslj.htm"},
      {"容易读错音的一些字", "rydcydyxz.htm"},
      {"中国历史朝代对照简表", "zglscdgydzjb.htm"},
      {"省自治区直辖市简表", "wgszzqzxsjb.htm"},
      {"称骨算命法", "2009925222464.htm"},
      {"改变运势的装修技巧", "20099252224626.htm"},
      {"手相学简概", "200992522246129.htm"},
      {"姆指的占卜", "200992522246138.htm"},
      {"易学起源", "200992522246142.htm"},
      {"手相占卜", "200992522246130.htm"},
  };
  for (const auto& row : rows) {
    const ArticleEntry* entry = Find(QString::fromUtf8(row.title));
    ASSERT_NE(entry, nullptr) << row.title;
    EXPECT_EQ(entry->PageFile, QString::fromUtf8(row.page)) << row.title;
  }
  // A title that contains ASCII digits is present in the table too.
  EXPECT_NE(Find(QStringLiteral("通用12种风水方式")), nullptr);
}

// Every "/gzzs/" page is named by the lower-case pinyin initials of its menu
// text (first reading), except the two rows that carry more letters.
TEST(ArticleTableTest, FolkPagesAreTheInitialsOfTheirTitles) {
  // These are the only two folk rows whose page names are longer than their title's initials.
  // Every other folk row must match the computed name.
  const QMap<QString, QString> longer = {
      {QStringLiteral("中国历史朝代对照简表"), QStringLiteral("zglscdgydzjb.htm")},
      {QStringLiteral("省自治区直辖市简表"), QStringLiteral("wgszzqzxsjb.htm")},
  };
  const ArticleGroup& folk = ArticleGroups().first();
  ASSERT_FALSE(folk.Fortune);
  int checked = 0;
  for (const ArticleEntry& entry : folk.Entries) {
    QString initials;
    for (const QChar c : entry.Title) {
      // Passing 1 takes the first reading, and its first letter is the initial, e.g. 百家姓 gives b,
      // j and x, hence bjx.htm.
      const QString reading = pinyin::GetPinyin(QString(c), 1);
      ASSERT_FALSE(reading.isEmpty()) << entry.Title.toStdString();
      initials += reading.front();
    }
    // When the title is not one of the two exceptions, value falls back to the computed initials
    // plus .htm.
    const QString expected = longer.value(entry.Title, initials + QStringLiteral(".htm"));
    EXPECT_EQ(entry.PageFile, expected) << entry.Title.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 18);
}

TEST(ArticleOpenersTest, TitleAndAddressOfAnArticleText) {
  const ArticleEntry* entry = Find(QStringLiteral("百家姓"));
  ASSERT_NE(entry, nullptr);
  // ArticleText joins the title plus .htm and the page file with a "|".
  EXPECT_EQ(entry->ArticleText(), QStringLiteral("百家姓.htm|bjx.htm"));
  EXPECT_EQ(ArticleTitle(entry->ArticleText()), QStringLiteral("百家姓"));
  // Folk pages (false) resolve under gzzs and fortune pages (true) under qtzs. Both sit after the
  // host and the given path segment.
  EXPECT_EQ(ArticlePageAddress("https://c.test", "cts", entry->ArticleText(), false),
            QStringLiteral("https://c.test/cts/gzzs/bjx.htm"));
  EXPECT_EQ(ArticlePageAddress("https://c.test", "cts", QStringLiteral("称骨算命法.htm|2009925222464.htm"), true),
            QStringLiteral("https://c.test/cts/qtzs/2009925222464.htm"));
  EXPECT_EQ(ArticleTitle(QStringLiteral("通用12种风水方式.htm|x.htm")), QStringLiteral("通用12种风水方式"));
  // With no "." before the "|", the caption is empty.
  EXPECT_EQ(ArticleTitle(QStringLiteral("无点|xhtm")), QString());  // no "." gives no caption
}

}  // namespace
