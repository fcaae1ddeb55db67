/*
 * Wraps the embedded dictionary index bytes in a view and looks typed text up in one LineIndex,
 * built at the first call with an empty prefix.
 */
#include "reference/dictionary_index.h"

#include "embedded/reference_index_data.h"

namespace lunavex::reference {

QByteArrayView DictionaryIndexText() {
  const std::string_view text = index_data::DictionaryIndexBytes();
  return {text.data(), qsizetype(text.size())};
}

const LineIndex& DictionaryIndex() {
  static const LineIndex index(DictionaryIndexText(), QByteArrayView());
  return index;
}

IndexSearch FindDictionaryPage(const QString& text) { return SearchIndex(DictionaryIndex(), text); }

}  // namespace lunavex::reference
