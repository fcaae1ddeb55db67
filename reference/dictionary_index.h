#pragma once
// The built-in character dictionary index: GBK lines "key|NNNN.html" that
// give the page of each character on the content server.
#include <QByteArrayView>
#include <QString>

#include "reference/index_search.h"

namespace lunavex::reference {

// The carried index text (GBK bytes, CRLF lines).
QByteArrayView DictionaryIndexText();

// The index over that text, built at the first call.
const LineIndex& DictionaryIndex();

// The page file after the first place where the text and "|" stand in the
// index: that of the text's own line for a key, that of "//" for "/".
IndexSearch FindDictionaryPage(const QString& text);

}  // namespace lunavex::reference
