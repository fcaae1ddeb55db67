#include "generation/ill_omen_filter.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace lunavex {

namespace {

struct Replacement {
  char16_t found;
  char16_t replacement;
};

// Applied in this order. No replacement is found again by a later row.
constexpr Replacement kReplacements[] = {
    {u'耻', u'痴'}, {u'埋', u'迈'}, {u'亡', u'网'}, {u'婢', u'杯'}, {u'妾', u'茄'}, {u'哀', u'爱'}, {u'坟', u'纹'},
    {u'死', u'思'}, {u'鼠', u'树'}, {u'屈', u'曲'}, {u'病', u'饼'}, {u'悲', u'贝'}, {u'墓', u'木'}, {u'衰', u'帅'},
    {u'鬼', u'桂'}, {u'哭', u'枯'}, {u'尸', u'时'}, {u'坑', u'肯'}, {u'魂', u'浑'}, {u'葬', u'脏'}, {u'恨', u'横'},
    {u'泪', u'雷'}, {u'夫', u'福'}, {u'狱', u'玉'}, {u'阴', u'影'}, {u'奠', u'店'}, {u'僧', u'圣'}, {u'吊', u'雕'},
    {u'（', u'未'}, {u'）', u'未'}, {u'。', u'未'}, {u'《', u'未'}, {u'》', u'未'}, {u'？', u'未'}, {u'，', u'未'},
    {u'冤', u'缘'}, {u'毙', u'比'}, {u'奄', u'烟'}, {u'兀', u'舞'}, {u'宦', u'幻'},
};
static_assert(std::size(kReplacements) == 40);

}  // namespace

QString FilterIllOmenedCharacters(const QString& text) {
  // No replacement is found again by a later row, so one pass that replaces
  // each character by its row gives what the rows applied in turn give.
  static const std::array<Replacement, std::size(kReplacements)> sorted = [] {
    std::array<Replacement, std::size(kReplacements)> rows;
    std::copy(std::begin(kReplacements), std::end(kReplacements), rows.begin());
    std::sort(rows.begin(), rows.end(), [](const Replacement& a, const Replacement& b) { return a.found < b.found; });
    return rows;
  }();
  QString result = text;
  QChar* data = nullptr;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const char16_t c = result.at(i).unicode();
    if (c < sorted.front().found) continue;
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), c,
                                     [](const Replacement& r, char16_t value) { return r.found < value; });
    if (it == sorted.end() || it->found != c) continue;
    if (!data) data = result.data();  // detaches once, on the first replacement
    data[i] = QChar(it->replacement);
  }
  return result;
}

}  // namespace lunavex
