/*
 * Parses the embedded UTF-8 pinyin text once, on first use. It becomes a table indexed by a
 * hanzi's UTF-16 code minus the smallest code in the text, plus a hash of each hanzi's first
 * reading. GetPinyin looks up the first character of its text and returns its numbered reading.
 * The initial and final functions split that syllable at the first listed initial it begins with.
 */
#include "platform/pinyin.h"

#include <QLatin1StringView>
#include <QList>

#include <algorithm>
#include <array>
#include <vector>

#include "embedded/pinyin_text.h"
#include "platform/pinyin_table.h"

namespace lunavex::pinyin {

namespace {

// Readings of every table hanzi, indexed directly by its UTF-16 code.
struct Table {
  char16_t first = 0;
  std::vector<QStringList> readings;  // code - first; empty when not a table hanzi
  QHash<QChar, QString> readings1;
};

// The carried table: one line per hanzi, "hanzi<TAB>reading,reading...".
struct Row {
  char16_t hanzi;
  QStringList readings;
};

std::vector<Row> CarriedRows() {
  std::vector<Row> rows;
  const QString text = QString::fromUtf8(detail::PinyinTableText());
  for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(u'\t');
    // Only a line whose tab is the second UTF-16 unit is kept, so a hanzi outside the BMP or a
    // malformed line is skipped.
    if (tab != 1) continue;
    rows.push_back({line.front().unicode(), line.mid(tab + 1).toString().split(u',')});
  }
  return rows;
}

Table BuildTable() {
  Table table;
  std::vector<Row> rows = CarriedRows();
  // Empty text leaves first at 0 and no slots, so every lookup gives "".
  if (rows.empty()) return table;
  const auto [low, high] =
      std::minmax_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.hanzi < b.hanzi; });
  table.first = low->hanzi;
  // One slot per code from lowest to highest; codes in between without a row keep an empty list.
  table.readings.resize(high->hanzi - low->hanzi + 1);
  table.readings1.reserve(qsizetype(rows.size()));
  for (Row& row : rows) {
    table.readings1.insert(QChar(row.hanzi), row.readings.first());
    // A repeated hanzi keeps its last row's readings in both the vector and the hash.
    table.readings[row.hanzi - table.first] = std::move(row.readings);
  }
  return table;
}

const Table& TheTable() {
  static const Table table = BuildTable();
  return table;
}

// Initials, two-letter ones first so that zh is not read as z.
constexpr std::array<QLatin1StringView, 23> kInitials = {
    QLatin1StringView("zh"), QLatin1StringView("ch"), QLatin1StringView("sh"), QLatin1StringView("b"),
    QLatin1StringView("p"),  QLatin1StringView("m"),  QLatin1StringView("f"),  QLatin1StringView("d"),
    QLatin1StringView("t"),  QLatin1StringView("n"),  QLatin1StringView("l"),  QLatin1StringView("g"),
    QLatin1StringView("k"),  QLatin1StringView("h"),  QLatin1StringView("j"),  QLatin1StringView("q"),
    QLatin1StringView("x"),  QLatin1StringView("r"),  QLatin1StringView("z"),  QLatin1StringView("c"),
    QLatin1StringView("s"),  QLatin1StringView("y"),  QLatin1StringView("w")};

// Length of the syllable's initial; 0 for a zero initial. A syllable that is
// only consonants (嗯 n) has no initial either.
qsizetype InitialLength(const QString& syllable) {
  for (const QLatin1StringView initial : kInitials) {
    // The syllable must be strictly longer: "zhang" gives 2 (initial zh, final ang), while "n"
    // equals its candidate and gives 0, so its final is "n".
    if (syllable.size() > initial.size() && syllable.startsWith(initial)) {
      return initial.size();
    }
  }
  return 0;
}

}  // namespace

const QHash<QChar, QString>& AllReadings1() { return TheTable().readings1; }

QString GetPinyin(const QString& text, int reading) {
  if (text.isEmpty() || reading < 1) return QString();
  const Table& table = TheTable();
  const char16_t code = text.front().unicode();
  // A code below first, or past the last slot, gives "".
  if (code < table.first || std::size_t(code - table.first) >= table.readings.size()) {
    return QString();
  }
  const QStringList& readings = table.readings[code - table.first];
  // reading counts from 1: with readings {"zhong","chong"}, 2 gives "chong" and 3 gives "".
  return reading <= readings.size() ? readings.at(reading - 1) : QString();
}

QString GetPinyinInitial(const QString& text, int reading) {
  const QString syllable = GetPinyin(text, reading);
  return syllable.left(InitialLength(syllable));
}

QString GetPinyinFinal(const QString& text, int reading) {
  const QString syllable = GetPinyin(text, reading);
  return syllable.mid(InitialLength(syllable));
}

}  // namespace lunavex::pinyin
