/*
 * Looks typed surnames up in one lazily built LineIndex over the embedded surname bytes.
 */
#include "reference/surname_index.h"

#include "embedded/reference_index_data.h"

namespace lunavex::reference {

QByteArrayView SurnameIndexText() {
  const std::string_view text = index_data::SurnameIndexBytes();
  return {text.data(), qsizetype(text.size())};
}

const LineIndex& SurnameIndex() {
  // The | prefix makes a match start right after a field bar, so 王 finds |王| and never |王子|.
  static const LineIndex index(SurnameIndexText(), QByteArrayView("|"));
  return index;
}

IndexSearch FindSurnamePage(const QString& text) { return SearchIndex(SurnameIndex(), text); }

}  // namespace lunavex::reference
