// The look-up rules on small tables made here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_char.h"
#include "reference/character_tables.h"

namespace lunavex::reference {
namespace {

struct Fixture {
  std::string five, keyed, pairs, counts, groups;
  std::vector<int> strokes = std::vector<int>(6768, 0);

  CharacterTables Make() const { return CharacterTables({five, keyed, pairs, counts, groups, strokes}); }
};

TEST(FiveElementRule, LastElementBeforeFirstOccurrence) {
  Fixture f;
  // 林 first stands in the 木 run; its later place in a 水 run does not count.
  f.five = GbkBytes("{1}\r\n“土”：一乙\r\n{2}\r\n“木”：林丁\r\n“水”：海林\r\n");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.FiveElement(G("乙")), "土");
  EXPECT_EQ(t.FiveElement(G("林")), "木");
  EXPECT_EQ(t.FiveElement(G("丁")), "木");
  EXPECT_EQ(t.FiveElement(G("海")), "水");
  EXPECT_EQ(t.FiveElement(G("我")), "未");
  EXPECT_EQ(t.FiveElement(G("水")), "水");  // an element answers for itself
}

TEST(FiveElementRule, CharacterAtTheVeryStartHasNoElement) {
  Fixture f;
  f.five = GbkBytes("海“水”：林");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.FiveElement(G("海")), "未");
  EXPECT_EQ(t.FiveElement(G("林")), "水");
}

TEST(FiveElementRule, NoMatchStartsOnATrailByte) {
  Fixture f;
  // B3C4 BEA1: the trail C4 and the next lead BE together read as 木 (C4BE).
  f.five = GbkBytes("“火”：") + "\xB3\xC4\xBE\xA1" + GbkBytes("林");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.FiveElement(G("林")), "火");
  EXPECT_EQ(t.FiveElement(GbkChar{0xC4, 0xBE}), "木");
}

TEST(FiveElementRule, CaseTwinsAnswerForThemselves) {
  Fixture f;
  f.five = GbkBytes("{12}\r\n“金”：琤\r\n“木”：珺\r\n");
  ASSERT_EQ(std::uint8_t(f.five[f.five.find(GbkBytes("珺")) + 1]), 0x42);
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.FiveElement(G("琤")), "金");
  EXPECT_EQ(t.FiveElement(G("珺")), "木");
}

TEST(FiveElementRule, MarkupNeverAnswers) {
  Fixture f;
  f.five = GbkBytes("{26}\r\n“金”：爨　　 “水”：骉\r\n");
  const CharacterTables t = f.Make();
  for (const char* markup : {"：", "”", "“", "　"}) EXPECT_EQ(t.FiveElement(G(markup)), "未") << markup;
  EXPECT_EQ(t.FiveElement(G("骉")), "水");
}

TEST(KangxiRule, SourcesInOrder) {
  Fixture f;
  f.keyed = GbkBytes("√健|11|√金|8|");
  f.pairs = GbkBytes("√轩|軒|10|√国|國|11|√健|健|99|");
  f.counts = GbkBytes("啊16 哎 8 哎11 哀9  皑15 祁8\r\n企 6 金99");
  f.groups = GbkBytes("{1}\r\n：一乙\r\n{12}\r\n：琤 珺\r\n");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.KangxiStrokes(G("健")), 11);  // source 1 before source 2
  EXPECT_EQ(t.KangxiStrokes(G("金")), 8);   // source 1 before source 3
  EXPECT_EQ(t.KangxiStrokes(G("轩")), 10);
  EXPECT_EQ(t.KangxiStrokes(G("国")), 11);
  EXPECT_EQ(t.KangxiStrokes(G("國")), 0);  // a traditional form is not a key
  EXPECT_EQ(t.KangxiStrokes(G("軒")), 0);
  EXPECT_EQ(t.KangxiStrokes(G("啊")), 16);
  EXPECT_EQ(t.KangxiStrokes(G("哎")), 8);  // the first entry counts
  EXPECT_EQ(t.KangxiStrokes(G("哀")), 9);
  EXPECT_EQ(t.KangxiStrokes(G("皑")), 15);
  EXPECT_EQ(t.KangxiStrokes(G("祁")), 8);  // count field "8" + CR
  EXPECT_EQ(t.KangxiStrokes(G("企")), 6);
  EXPECT_EQ(t.KangxiStrokes(G("乙")), 1);  // only the group table knows it
  EXPECT_EQ(t.KangxiStrokes(G("珺")), 12);
  EXPECT_EQ(t.KangxiStrokes(G("亖")), 0);
  EXPECT_EQ(t.KangxiStrokes(G("：")), 0);  // markup of the group table
}

TEST(KangxiRule, KeyedCaseTwinIsNotTaken) {
  Fixture f;
  f.keyed = GbkBytes("√琤|13|");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.KangxiStrokes(G("琤")), 13);
  EXPECT_EQ(t.KangxiStrokes(G("珺")), 0);
}

TEST(KangxiRule, GroupWithoutClosingBraceGivesZero) {
  Fixture f;
  f.groups = GbkBytes("{7}\r\n：甲\r\n{8\r\n：乙");
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.KangxiStrokes(G("甲")), 7);
  EXPECT_EQ(t.KangxiStrokes(G("乙")), 0);
}

TEST(SimplifiedRule, EntryByCode) {
  Fixture f;
  for (int i = 0; i < 6768; ++i) f.strokes[std::size_t(i)] = i % 31;
  const CharacterTables t = f.Make();
  EXPECT_EQ(t.SimplifiedStrokes(GbkChar{0xB0, 0xA1}), 0);
  EXPECT_EQ(t.SimplifiedStrokes(GbkChar{0xB0, 0xA2}), 1);
  EXPECT_EQ(t.SimplifiedStrokes(GbkChar{0xB1, 0xA1}), 94 % 31);
  EXPECT_EQ(t.SimplifiedStrokes(GbkChar{0xF7, 0xFE}), 6767 % 31);
}

}  // namespace
}  // namespace lunavex::reference
