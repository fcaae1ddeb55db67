#include "reference/surname_index.h"

#include "reference/index_data.h"

namespace lunavex {

QByteArrayView SurnameIndexText() {
  return {index_data::kSurnameIndexBytes, index_data::kSurnameIndexSize};
}

const LineIndex& SurnameIndex() {
  static const LineIndex index(SurnameIndexText(), QByteArrayView("|"));
  return index;
}

IndexSearch FindSurnamePage(const QString& text) { return SearchIndex(SurnameIndex(), text); }

}  // namespace lunavex
