#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "index_walk.h"
#include "platform/gbk.h"
#include "reference/dictionary_index.h"

namespace lunavex::reference {
namespace {

using testing_support::CrlfLines;
using testing_support::WalkFind;

struct Line {
  QByteArray key;
  int page;
};

std::vector<Line> ParsedLines() {
  std::vector<Line> lines;
  for (const QByteArray& row : CrlfLines(DictionaryIndexText())) {
    const qsizetype bar = row.lastIndexOf('|');
    lines.push_back({row.left(bar), row.mid(bar + 1).chopped(5).toInt()});
  }
  return lines;
}

TEST(DictionaryIndexText, HasTheCarriedLayout) {
  const QByteArrayView text = DictionaryIndexText();
  EXPECT_EQ(text.size(), 307818);
  EXPECT_TRUE(text.endsWith("\r\n"));
  const QList<QByteArray> rows = CrlfLines(text);
  ASSERT_EQ(rows.size(), 21082);
  EXPECT_EQ(rows[2], QByteArray("//|25722.html"));
  int four = 0, five = 0;
  for (const QByteArray& row : rows) {
    const QByteArray name = row.mid(row.lastIndexOf('|') + 1);
    ASSERT_TRUE(name.endsWith(".html")) << row.toHex().constData();
    const QByteArray digits = name.chopped(5);
    bool ok = false;
    digits.toInt(&ok);
    ASSERT_TRUE(ok && (digits.size() == 4 || digits.size() == 5)) << row.constData();
    (digits.size() == 4 ? four : five)++;
  }
  EXPECT_EQ(four, 9999 - 1604 + 1);
  EXPECT_EQ(five, 21082 - four);
}

TEST(DictionaryIndexText, PagesFallStrictlyAndKeysAreUnique) {
  const std::vector<Line> lines = ParsedLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().page, 25725);
  EXPECT_EQ(lines.back().page, 1604);
  QSet<QByteArray> keys;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(lines[i].page, lines[i - 1].page) << "line " << i + 1;
    }
    EXPECT_FALSE(keys.contains(lines[i].key)) << "line " << i + 1;
    keys.insert(lines[i].key);
  }
}

TEST(DictionaryIndexText, KeyKindsHaveTheirCounts) {
  int double_byte = 0, private_use = 0, bar_trail = 0, ascii = 0, empty = 0;
  QList<QByteArray> ascii_keys;
  for (const Line& line : ParsedLines()) {
    const QByteArray& k = line.key;
    if (k.isEmpty()) {
      ++empty;
      EXPECT_EQ(line.page, 10469);
    } else if (k.size() == 2 && uchar(k[0]) >= 0x81) {
      ++double_byte;
      const int code = uchar(k[0]) << 8 | uchar(k[1]);
      if (code >= 0xFE50 && code <= 0xFEA0) ++private_use;
      if (k[1] == '|') ++bar_trail;
    } else {
      for (char c : k) ASSERT_LT(uchar(c), 0x80) << k.toHex().constData();
      ++ascii;
      ascii_keys.append(k);
    }
  }
  EXPECT_EQ(double_byte, 21066);
  EXPECT_EQ(private_use, 61);
  EXPECT_EQ(bar_trail, 116);
  EXPECT_EQ(ascii, 15);
  EXPECT_EQ(empty, 1);
  for (const char* k : {"//", "]", "(", "{", "#", ".", "Y", "e"}) {
    EXPECT_TRUE(ascii_keys.contains(QByteArray(k))) << k;
  }
}

// Every key can be typed: the program's codec turns its text back into the
// same bytes, and the index finds its own line. The plain walk agrees on a
// sample and on every key of a telling kind (ASCII, "|" as second byte,
// private use).
TEST(DictionaryIndex, EveryKeyFindsItsOwnLine) {
  int checked = 0, walked = 0;
  for (const Line& line : ParsedLines()) {
    if (line.key.isEmpty()) continue;
    bool ok = false;
    const QString text = gbk::Decode(line.key, &ok);
    ASSERT_TRUE(ok) << line.key.toHex().constData();
    ASSERT_EQ(gbk::Encode(text), line.key) << line.key.toHex().constData();
    const IndexSearch found = FindDictionaryPage(text);
    const QString page = QString::number(line.page) + ".html";
    ASSERT_EQ(found.result, IndexSearchResult::Found) << line.key.toHex().constData();
    ASSERT_EQ(found.file, page) << line.key.toHex().constData();
    const bool telling = line.key.size() != 2 || line.key[1] == '|' || uchar(line.key[0]) == 0xFE;
    if (telling || checked % 40 == 0) {
      ASSERT_EQ(WalkFind(DictionaryIndexText(), line.key + "|"), page.toLatin1());
      ++walked;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 21081);
  EXPECT_GT(walked, 116 + 61 + 14);
}

TEST(DictionaryIndex, AnswersTheTypedTexts) {
  struct Case {
    const char16_t* text;
    IndexSearchResult result;
    const char* file;
  };
  const Case cases[] = {
      {u"中", IndexSearchResult::Found, "1617.html"},
      {u"国", IndexSearchResult::Found, "9910.html"},
      {u"一", IndexSearchResult::Found, "1665.html"},
      {u"龙", IndexSearchResult::Found, "14777.html"},
      {u"//", IndexSearchResult::Found, "25722.html"},
      {u"Y", IndexSearchResult::Found, ""},
      {u"e", IndexSearchResult::Found, ""},
      {u"]", IndexSearchResult::Found, ""},
      {u"\uE815", IndexSearchResult::Found, ""},  // FE50, a private-use code
      {u"中国", IndexSearchResult::NotFound, ""},
      {u"y", IndexSearchResult::NotFound, ""},
      {u"E", IndexSearchResult::NotFound, ""},
      {u"/", IndexSearchResult::Found, "25722.html"},  // the line of "//", which ends in "/"
      {u"中 ", IndexSearchResult::NotFound, ""},
      {u" 中", IndexSearchResult::NotFound, ""},
      {u"|", IndexSearchResult::NotFound, ""},
      {u"1617", IndexSearchResult::NotFound, ""},
      {u"", IndexSearchResult::Empty, ""},
      {u"😀", IndexSearchResult::NotGbk, ""},
      {u"中😀", IndexSearchResult::NotGbk, ""},
      {u"\u0E01", IndexSearchResult::NotGbk, ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    const IndexSearch found = FindDictionaryPage(text);
    EXPECT_EQ(found.result, c.result) << text.toStdString();
    if (c.result != IndexSearchResult::Found) {
      EXPECT_TRUE(found.file.isEmpty()) << text.toStdString();
    } else if (*c.file) {
      EXPECT_EQ(found.file, c.file) << text.toStdString();
    }
  }
}

// Every text that the search can match (some part of a line before a "|")
// and that can be typed gets the answer of the plain search. That answer is
// the page of the text's own line for every key; of the texts that are no
// key only "/" finds a page.
TEST(DictionaryIndex, EveryTextThatCanMatchAgreesWithThePlainSearch) {
  QHash<QByteArray, QByteArray> ownLine;
  for (const Line& line : ParsedLines()) ownLine.insert(line.key, QByteArray::number(line.page) + ".html");
  const QList<testing_support::TypedAnswer> answers = testing_support::EveryTypedFirstAnswer(DictionaryIndexText(), {});
  QList<QByteArray> unlike;
  for (const testing_support::TypedAnswer& a : answers) {
    const IndexSearch found = FindDictionaryPage(a.text);
    ASSERT_EQ(found.result, IndexSearchResult::Found) << a.bytes.toHex().constData();
    EXPECT_EQ(found.file.toLatin1(), a.answer) << a.bytes.toHex().constData();
    if (ownLine.value(a.bytes) != a.answer) unlike.append(a.bytes);
  }
  EXPECT_EQ(answers.size(), 21081 + 1);
  EXPECT_EQ(unlike, QList<QByteArray>{"/"});
}

// A single ASCII key finds its own line, not that of a character whose
// second byte is the same byte and which stands earlier.
TEST(DictionaryIndex, SingleByteKeyIsNotASecondByte) {
  for (const char* key : {"]", "e", "Y", "{"}) {
    const QByteArray bytes = QByteArray(key) + "|";
    const QByteArrayView text = DictionaryIndexText();
    const qsizetype own = text.indexOf(QByteArray("\n") + bytes);
    ASSERT_GT(own, 0) << key;
    // An earlier character ends with the key's byte.
    const qsizetype inside = text.indexOf(bytes);
    EXPECT_LT(inside, own) << key;
    EXPECT_EQ(FindDictionaryPage(QString::fromLatin1(key)).file.toLatin1(), WalkFind(text, bytes)) << key;
    const QByteArray own_page = text.sliced(own + 1 + bytes.size()).toByteArray();
    EXPECT_TRUE(own_page.startsWith(FindDictionaryPage(QString::fromLatin1(key)).file.toLatin1())) << key;
  }
}

// Two characters whose second bytes differ only in ASCII case ("A" and "a"):
// each finds its own page; a search ignoring ASCII case would give the second
// one the first one's page.
TEST(DictionaryIndex, CaseTwinFindsItsOwnPage) {
  const QByteArray upper("\x81\x41"), lower("\x81\x61");
  const QByteArrayView text = DictionaryIndexText();
  const auto upper_page = WalkFind(text, upper + "|");
  const auto lower_page = WalkFind(text, lower + "|");
  ASSERT_TRUE(upper_page && lower_page);
  ASSERT_NE(*upper_page, *lower_page);
  ASSERT_EQ(WalkFind(text, lower + "|", /*ignore_case=*/true), upper_page);
  EXPECT_EQ(FindDictionaryPage(gbk::Decode(lower)).file.toLatin1(), *lower_page);
  EXPECT_EQ(FindDictionaryPage(gbk::Decode(upper)).file.toLatin1(), *upper_page);
}

// A character whose second byte is the byte of "|": its line holds "||".
TEST(DictionaryIndex, CharacterEndingInBarByteFindsItsPage) {
  const QByteArray key("\x81\x7c");
  const QByteArrayView text = DictionaryIndexText();
  const qsizetype at = text.indexOf(QByteArray("\n") + key + "|");
  ASSERT_GT(at, 0);
  const auto page = WalkFind(text, key + "|");
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->startsWith('|'));
  EXPECT_EQ(FindDictionaryPage(gbk::Decode(key)).file.toLatin1(), *page);
}

}  // namespace
}  // namespace lunavex::reference
