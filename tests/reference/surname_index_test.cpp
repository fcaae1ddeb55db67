/*
 * Checks the built-in surname index and FindSurnamePage against it. Each index line is a bar, the
 * GBK surname, a bar, and a file name numbered by its line. The search is compared with a plain
 * byte walk over the same text. A typed surname must match a whole field, and a repeated surname
 * answers with its first line.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "index_walk.h"
#include "platform/gbk.h"
#include "reference/surname_index.h"

namespace lunavex::reference {
namespace {

using testing_support::CrlfLines;
using testing_support::WalkFind;

QStringList Surnames() {
  QStringList names;
  // Field 1, between the first two bars, is the surname. For a row with fewer fields, value(1)
  // yields an empty array, which decodes to an empty name.
  for (const QByteArray& row : CrlfLines(SurnameIndexText())) names.append(gbk::Decode(row.split('|').value(1)));
  return names;
}

QString FileOfLine(int line) { return QStringLiteral("2009_05_27_%1.htm").arg(line); }

TEST(SurnameIndexText, HasTheCarriedLayout) {
  const QByteArrayView text = SurnameIndexText();
  // The exact byte size and row count pin down the built-in text, so any change to it fails here.
  EXPECT_EQ(text.size(), 13014);
  EXPECT_TRUE(text.endsWith("\r\n"));
  const QList<QByteArray> rows = CrlfLines(text);
  ASSERT_EQ(rows.size(), 538);
  int by_length[6] = {};
  for (int n = 1; n <= rows.size(); ++n) {
    const QList<QByteArray> parts = rows[n - 1].split('|');
    ASSERT_EQ(parts.size(), 3) << n;
    EXPECT_TRUE(parts[0].isEmpty()) << n;
    EXPECT_EQ(parts[2], FileOfLine(n).toLatin1()) << n;
    bool ok = false;
    const QString name = gbk::Decode(parts[1], &ok);
    ASSERT_TRUE(ok) << n;
    ASSERT_GE(name.size(), 1) << n;
    ASSERT_LE(name.size(), 5) << n;
    ++by_length[name.size()];
    // Rows 1 to 399 hold only one-character surnames; names[399] (row 400) is the first longer one
    // checked below.
    if (n <= 399) {
      EXPECT_EQ(name.size(), 1) << n;
    }
  }
  EXPECT_EQ(by_length[1], 457);
  EXPECT_EQ(by_length[2], 65);
  EXPECT_EQ(by_length[3], 10);
  EXPECT_EQ(by_length[4], 4);
  EXPECT_EQ(by_length[5], 2);
  const QStringList names = Surnames();
  EXPECT_EQ(names.mid(0, 8).join(QString()), QStringLiteral("赵钱孙李周吴郑王"));
  EXPECT_EQ(names[399], QStringLiteral("长孙"));
  for (const QString& s : {QStringLiteral("司马"), QStringLiteral("诸葛"), QStringLiteral("依尔觉悟罗"),
                           QStringLiteral("伊雨根觉罗"), QStringLiteral("讷殷富察"), QStringLiteral("富察")}) {
    EXPECT_TRUE(names.contains(s)) << s.toStdString();
  }
}

TEST(SurnameIndexText, OnlyTheFourRepeatedSurnamesStandTwice) {
  const QStringList names = Surnames();
  QStringList repeated;
  for (int i = 0; i < names.size(); ++i) {
    // indexOf returns the first position, so only the later copy of a name lands in repeated. The
    // four copies sit on adjacent rows.
    if (names.indexOf(names[i]) != i) repeated.append(names[i]);
  }
  EXPECT_EQ(repeated, (QStringList{"仰", "茹", "曲", "蒲"}));
  EXPECT_EQ(names[329], names[330]);
  EXPECT_EQ(names[383], names[384]);
  EXPECT_EQ(names[387], names[388]);
  EXPECT_EQ(names[486], names[487]);
}

TEST(SurnameIndex, AnswersTheTypedSurnames) {
  struct Case {
    const char16_t* text;
    IndexSearchResult result;
    int line;
  };
  // A repeated surname answers with the first of its two rows: 仰 stands on rows 330 and 331 and
  // gives 330. A space before or after, bars, or only part of a longer surname find nothing. An
  // empty text is Empty, and a character outside GBK is NotGbk.
  const Case cases[] = {
      {u"赵", IndexSearchResult::Found, 1},      {u"王", IndexSearchResult::Found, 8},
      {u"欧阳", IndexSearchResult::Found, 412},  {u"盐氏", IndexSearchResult::Found, 538},
      {u"盐", IndexSearchResult::Found, 529},    {u"仰", IndexSearchResult::Found, 330},
      {u"茹", IndexSearchResult::Found, 384},    {u"曲", IndexSearchResult::Found, 388},
      {u"蒲", IndexSearchResult::Found, 487},    {u"长孙", IndexSearchResult::Found, 400},
      {u"赵 ", IndexSearchResult::NotFound, 0},  {u" 赵", IndexSearchResult::NotFound, 0},
      {u"小丽", IndexSearchResult::NotFound, 0}, {u"欧阳修", IndexSearchResult::NotFound, 0},
      {u"讷殷", IndexSearchResult::NotFound, 0}, {u"|赵|", IndexSearchResult::NotFound, 0},
      {u"", IndexSearchResult::Empty, 0},        {u"😀", IndexSearchResult::NotGbk, 0},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const IndexSearch found = FindSurnamePage(text);
    EXPECT_EQ(found.result, c.result) << text.toStdString();
    EXPECT_EQ(found.file, c.line ? FileOfLine(c.line) : QString()) << text.toStdString();
  }
}

// The whole surname matches: 欧 stands after 欧阳 and 富察 after 讷殷富察,
// so a match on the start or the end of a surname would give the longer one.
TEST(SurnameIndex, MatchesTheWholeSurname) {
  const QStringList names = Surnames();
  const struct { QString part, whole; } pairs[] = {{"欧", "欧阳"}, {"富察", "讷殷富察"}, {"盐", "盐氏"}};
  for (const auto& p : pairs) {
    // indexOf is 0-based, so +1 gives the line number; an absent name gives 0, which fails the
    // check.
    const int part_line = names.indexOf(p.part) + 1;
    ASSERT_GT(part_line, 0) << p.part.toStdString();
    EXPECT_EQ(FindSurnamePage(p.part).file, FileOfLine(part_line)) << p.part.toStdString();
    EXPECT_EQ(FindSurnamePage(p.whole).file, FileOfLine(names.indexOf(p.whole) + 1)) << p.whole.toStdString();
  }
  EXPECT_LT(names.indexOf("欧阳"), names.indexOf("欧"));
  EXPECT_LT(names.indexOf("讷殷富察"), names.indexOf("富察"));
}

TEST(SurnameIndex, EveryLineAgreesWithThePlainSearch) {
  const QStringList names = Surnames();
  for (int i = 0; i < names.size(); ++i) {
    // Wrapping the name in bars means the plain walk can only match a whole field.
    const QByteArray key = "|" + gbk::Encode(names[i]) + "|";
    const auto walked = WalkFind(SurnameIndexText(), key);
    ASSERT_TRUE(walked);
    EXPECT_EQ(FindSurnamePage(names[i]).file.toLatin1(), *walked) << i + 1;
    // The walk stops at the first match, so both rows of a repeated pair expect the file of the
    // first row.
    EXPECT_EQ(*walked, FileOfLine(names.indexOf(names[i]) + 1).toLatin1()) << i + 1;
  }
}

// Every text that the search can match (between two "|" of a line) and that
// can be typed is a whole surname and finds the first line of it.
TEST(SurnameIndex, EveryTextThatCanMatchIsAWholeSurname) {
  const QStringList names = Surnames();
  const QList<testing_support::TypedAnswer> answers = testing_support::EveryTypedFirstAnswer(SurnameIndexText(), "|");
  for (const testing_support::TypedAnswer& a : answers) {
    ASSERT_TRUE(names.contains(a.text)) << a.bytes.toHex().constData();
    EXPECT_EQ(a.answer, FileOfLine(names.indexOf(a.text) + 1).toLatin1()) << a.bytes.toHex().constData();
    EXPECT_EQ(FindSurnamePage(a.text).file.toLatin1(), a.answer) << a.bytes.toHex().constData();
  }
  // The total is 538 lines less the four second copies, whose texts are already taken by their
  // first rows.
  EXPECT_EQ(answers.size(), 538 - 4);
}

}  // namespace
}  // namespace lunavex::reference
