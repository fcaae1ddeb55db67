#pragma once
// The embedded pinyin table, generated at build time from
// data/pinyin/gb2312_pinyin.txt (GB2312 order, readings comma-separated).

namespace lunavex::pinyin::detail {

struct PinyinRow {
  char16_t hanzi;
  const char* readings;
};

extern const PinyinRow kPinyinRows[];
extern const int kPinyinRowCount;

}  // namespace lunavex::pinyin::detail
