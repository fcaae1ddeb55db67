/*
 * Checks pinyin lookup for GB2312 hanzi. GetPinyin gives a numbered reading of the first character
 * of its text, and GetPinyinInitial and GetPinyinFinal split that syllable. AllReadings1 maps each
 * hanzi to its first reading. Reading 1 is the main one, and higher numbers reach further readings
 * of polyphones. Anything that is not a GB2312 hanzi, or a reading number the character lacks,
 * gives an empty string from all three functions.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include "platform/gbk.h"
#include "platform/pinyin.h"
#include "platform/pinyin_table.h"

namespace gbk = lunavex::gbk;
namespace pinyin = lunavex::pinyin;

namespace {

using pinyin::GetPinyin;
using pinyin::GetPinyinFinal;
using pinyin::GetPinyinInitial;

// A hanzi and its expected first reading, both as UTF-8 literals.
struct Reading {
  const char* hanzi;
  const char* pinyin;
};

// Main readings the generators and the rhyme classes rely on, and common
// polyphones whose main reading is the common modern one.
constexpr Reading kPinnedReadings[] = {
    {"长", "chang"}, {"行", "xing"}, {"乐", "le"},  {"重", "zhong"}, {"还", "hai"},  {"家", "jia"},  {"花", "hua"},
    {"国", "guo"},   {"和", "he"},   {"学", "xue"}, {"月", "yue"},   {"水", "shui"}, {"为", "wei"},  {"来", "lai"},
    {"绿", "lu"},    {"女", "nu"},   {"鱼", "yu"},  {"五", "wu"},    {"流", "liu"},  {"小", "xiao"}, {"年", "nian"},
    {"元", "yuan"},  {"春", "chun"}, {"心", "xin"}, {"云", "yun"},   {"情", "qing"}, {"红", "hong"}, {"是", "shi"},
    {"日", "ri"},    {"子", "zi"},   {"一", "yi"},  {"丽", "li"},    {"里", "li"},   {"爱", "ai"},   {"安", "an"},
    {"儿", "er"},    {"欧", "ou"},   {"恩", "en"},  {"傲", "ao"},    {"鹅", "e"},    {"略", "lue"},  {"去", "qu"},
    {"之", "zhi"},   {"的", "de"},   {"了", "le"},  {"地", "di"},    {"得", "de"},   {"着", "zhe"},  {"教", "jiao"},
    {"说", "shuo"},  {"好", "hao"},  {"看", "kan"}, {"都", "dou"},   {"只", "zhi"},  {"没", "mei"},  {"薄", "bao"},
    {"似", "si"},    {"佛", "fo"},   {"卜", "bu"},  {"您", "nin"},
};

TEST(PinyinTest, PinnedMainReadings) {
  for (const Reading& r : kPinnedReadings) {
    EXPECT_EQ(GetPinyin(QString::fromUtf8(r.hanzi), 1), QString::fromLatin1(r.pinyin)) << r.hanzi;
  }
}

// A hanzi with the initial and final that its first reading should split into.
struct Split {
  const char* hanzi;
  const char* initial;
  const char* final;
};

TEST(PinyinTest, InitialsAndFinals) {
  // y and w count as initials. A syllable starting with a vowel, such as ai, has an empty initial
  // and the whole syllable as its final, and 嗯 has n alone as its final.
  constexpr Split kSplits[] = {
      {"之", "zh", "i"},  {"长", "ch", "ang"}, {"是", "sh", "i"},  {"子", "z", "i"},  {"日", "r", "i"},
      {"春", "ch", "un"}, {"家", "j", "ia"},   {"花", "h", "ua"},  {"一", "y", "i"},  {"五", "w", "u"},
      {"为", "w", "ei"},  {"鱼", "y", "u"},    {"元", "y", "uan"}, {"云", "y", "un"}, {"月", "y", "ue"},
      {"绿", "l", "u"},   {"女", "n", "u"},    {"略", "l", "ue"},  {"爱", "", "ai"},  {"安", "", "an"},
      {"儿", "", "er"},   {"欧", "", "ou"},    {"恩", "", "en"},   {"傲", "", "ao"},  {"鹅", "", "e"},
      {"嗯", "", "n"},
  };
  for (const Split& s : kSplits) {
    const QString hanzi = QString::fromUtf8(s.hanzi);
    EXPECT_EQ(GetPinyinInitial(hanzi, 1), QString::fromLatin1(s.initial)) << s.hanzi;
    EXPECT_EQ(GetPinyinFinal(hanzi, 1), QString::fromLatin1(s.final)) << s.hanzi;
  }
}

TEST(PinyinTest, AnythingButAGb2312HanziGivesEmpty) {
  const QString kInputs[] = {
      QString(),
      QStringLiteral("a"),
      QStringLiteral("Z"),
      QStringLiteral("1"),
      QStringLiteral(" "),
      QStringLiteral("|"),
      QString::fromUtf8("，"),
      QString::fromUtf8("。"),
      QString::fromUtf8("ａ"),  // full-width letter (GBK row A3)
      QString::fromUtf8("〇"),  // GB2312 symbol, not in the hanzi rows
      QString::fromUtf8("長"),  // traditional form: in GBK, not in GB2312
      QString::fromUtf8("㐀"),  // CJK Extension A
      QString::fromUtf8("𠀀"),  // CJK Extension B (surrogate pair)
      QString::fromUtf8("😀"),
      QString::fromUtf8("a家"),  // the first character counts, not the first hanzi
  };
  for (const QString& text : kInputs) {
    // Reading 2 is checked too, so no input slips through on a second reading.
    for (int reading : {1, 2}) {
      EXPECT_EQ(GetPinyin(text, reading), QString()) << text.toStdString();
      EXPECT_EQ(GetPinyinInitial(text, reading), QString()) << text.toStdString();
      EXPECT_EQ(GetPinyinFinal(text, reading), QString()) << text.toStdString();
    }
  }
}

TEST(PinyinTest, OnlyTheFirstCharacterCounts) {
  EXPECT_EQ(GetPinyin(QString::fromUtf8("家国天下"), 1), "jia");
  EXPECT_EQ(GetPinyinFinal(QString::fromUtf8("家，abc"), 1), "ia");
  EXPECT_EQ(GetPinyinInitial(QString::fromUtf8("是非"), 1), "sh");
  // Characters after the first do not choose the reading.
  EXPECT_EQ(GetPinyin(QString::fromUtf8("长"), 1), GetPinyin(QString::fromUtf8("长江"), 1));
}

TEST(PinyinTest, ReadingNumbers) {
  const QString chang = QString::fromUtf8("长");
  EXPECT_EQ(GetPinyin(chang, 2), "zhang");
  EXPECT_EQ(GetPinyinInitial(chang, 2), "zh");
  EXPECT_EQ(GetPinyinFinal(chang, 2), "ang");
  EXPECT_EQ(GetPinyin(QString::fromUtf8("行"), 2), "hang");
  // Zero, negative and too-large reading numbers give empty rather than being clamped to a valid
  // reading.
  for (int reading : {0, -1, 3, 1000}) {
    EXPECT_EQ(GetPinyin(chang, reading), QString()) << reading;
    EXPECT_EQ(GetPinyinInitial(chang, reading), QString()) << reading;
    EXPECT_EQ(GetPinyinFinal(chang, reading), QString()) << reading;
  }
  // A character with a single reading has no reading 2.
  EXPECT_EQ(GetPinyin(QString::fromUtf8("花"), 2), QString());
}

// Walks the GB2312 hanzi rows B0..F7 x A1..FE through the GBK codec.
TEST(PinyinTest, EveryGb2312HanziHasAMainReading) {
  int hanzi = 0;
  int unassigned = 0;
  // 72 lead bytes times 94 trail bytes make 6768 codes; with 6763 hanzi, five codes are expected
  // to land in the else branch.
  for (int lead = 0xB0; lead <= 0xF7; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char code[] = {char(lead), char(trail)};
      const QByteArray bytes(code, 2);
      bool ok = false;
      const QString text = gbk::Decode(bytes, &ok);
      // A code counts as a hanzi only if it decodes without error to one UTF-16 unit in the CJK
      // Unified Ideographs block.
      const bool isHanzi = ok && text.size() == 1 && text.at(0).unicode() >= 0x4E00 && text.at(0).unicode() <= 0x9FFF;
      const QString syllable = isHanzi ? GetPinyin(text, 1) : QString();
      // Re-encoding must give back the same two bytes, so a code that decodes to a character GBK
      // stores elsewhere is not counted.
      if (isHanzi && gbk::Encode(text) == bytes) {
        ++hanzi;
        EXPECT_FALSE(syllable.isEmpty()) << text.toStdString();
        EXPECT_TRUE(pinyin::AllReadings1().contains(text.at(0))) << text.toStdString();
      } else {
        ++unassigned;  // D7FA..D7FE
        EXPECT_TRUE(syllable.isEmpty()) << lead << " " << trail;
      }
    }
  }
  EXPECT_EQ(hanzi, 6763);
  EXPECT_EQ(unassigned, 72 * 94 - 6763);
}

TEST(PinyinTest, AllReadings1MatchesTheService) {
  const QHash<QChar, QString>& all = pinyin::AllReadings1();
  // Exactly one entry per GB2312 hanzi, and the loop checks that each entry agrees with GetPinyin
  // reading 1.
  EXPECT_EQ(all.size(), 6763);
  for (auto it = all.cbegin(); it != all.cend(); ++it) {
    ASSERT_EQ(it.value(), GetPinyin(QString(it.key()), 1)) << QString(it.key()).toStdString();
  }
  EXPECT_EQ(all.value(QChar(u'长')), "chang");
  EXPECT_FALSE(all.contains(QChar(u'長')));
}

// Every reading is plain lower-case ASCII with u for u-umlaut, and initial and
// final put together give back the syllable.
TEST(PinyinTest, EveryReadingIsWellFormed) {
  const QRegularExpression syllableForm(QStringLiteral("^[a-z]+$"));
  int readings = 0;
  for (auto it = pinyin::AllReadings1().cbegin(); it != pinyin::AllReadings1().cend(); ++it) {
    const QString hanzi(it.key());
    // The loop assumes readings are numbered without gaps, so the first empty result ends the
    // character's list.
    for (int n = 1;; ++n) {
      const QString syllable = GetPinyin(hanzi, n);
      if (syllable.isEmpty()) break;
      ++readings;
      ASSERT_TRUE(syllableForm.match(syllable).hasMatch()) << hanzi.toStdString();
      // No v for ü: the readings write it as a plain u, as in lu for 绿.
      ASSERT_FALSE(syllable.contains(u'v')) << hanzi.toStdString();
      const QString final = GetPinyinFinal(hanzi, n);
      ASSERT_FALSE(final.isEmpty()) << hanzi.toStdString();
      ASSERT_EQ(GetPinyinInitial(hanzi, n) + final, syllable) << hanzi.toStdString();
    }
  }
  // More readings than hanzi means at least one character has a second reading.
  EXPECT_GT(readings, 6763);
}

}  // namespace
