#pragma once
// The built-in look-up tables, embedded from data/lookup/ by cmake/lookup.cmake.
// The texts are GBK bytes in the layouts the look-up routines read.
#include <string_view>

namespace lunavex::reference::detail {

inline constexpr int kSimplifiedStrokeCells = 6768;  // GB2312 B0A1..F7FE

extern const std::string_view kFiveElementTable;
extern const std::string_view kKangxiKeyedList;
extern const std::string_view kKangxiPairList;
extern const std::string_view kKangxiCountList;
extern const std::string_view kKangxiGroupTable;
extern const int kSimplifiedStrokeTable[kSimplifiedStrokeCells];

}  // namespace lunavex::reference::detail
