#pragma once
// The built-in character dictionary index: GBK lines "key|NNNN.html" that
// give the page of each character on the content server.
#include "reference/index_search.h"

#include <QByteArrayView>
#include <QString>

namespace lunavex {

// The carried index text (GBK bytes, CRLF lines).
QByteArrayView DictionaryIndexText();

// The index over that text, built at the first call.
const LineIndex& DictionaryIndex();

// The page file of the line whose key is exactly the text.
IndexSearch FindDictionaryPage(const QString& text);

}  // namespace lunavex
