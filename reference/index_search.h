#pragma once
// Searching a typed text in a built-in index: the text is looked up by its
// GBK bytes, and only the file name found in the index reaches an address.
#include <QString>

#include "reference/line_index.h"

namespace lunavex::reference {

enum class IndexSearchResult {
  Empty,     // nothing typed (or the input box was cancelled)
  NotGbk,    // the text holds a character without a GBK code
  NotFound,  // the index does not hold what is searched for the text
  Found,
};

struct IndexSearch {
  IndexSearchResult result = IndexSearchResult::Empty;
  QString file;  // the page file name when found
};

IndexSearch SearchIndex(const LineIndex& index, const QString& text);

}  // namespace lunavex::reference
