#pragma once
// The built-in index texts, GBK bytes as carried in data/reference/
// (generated source; a 0 byte follows each text).
#include <QtGlobal>

namespace lunavex::index_data {

extern const char kDictionaryIndexBytes[];
extern const qsizetype kDictionaryIndexSize;
extern const char kSurnameIndexBytes[];
extern const qsizetype kSurnameIndexSize;

}  // namespace lunavex::index_data
