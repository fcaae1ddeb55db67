#include "reference/dictionary_index.h"

#include "reference/index_data.h"

namespace lunavex {

QByteArrayView DictionaryIndexText() {
  return {index_data::kDictionaryIndexBytes, index_data::kDictionaryIndexSize};
}

const LineIndex& DictionaryIndex() {
  static const LineIndex index(DictionaryIndexText(), QByteArrayView());
  return index;
}

IndexSearch FindDictionaryPage(const QString& text) { return SearchIndex(DictionaryIndex(), text); }

}  // namespace lunavex
