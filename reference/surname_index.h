#pragma once
// The built-in surname index: GBK lines "|surname|2009_05_27_N.htm" that give
// the origin page of each surname on the content server.
#include <QByteArrayView>
#include <QString>

#include "reference/index_search.h"

namespace lunavex::reference {

// The carried index text (GBK bytes, CRLF lines).
QByteArrayView SurnameIndexText();

// The index over that text, built at the first call.
const LineIndex& SurnameIndex();

// The page file of the first line whose whole surname is exactly the text.
IndexSearch FindSurnamePage(const QString& text);

}  // namespace lunavex::reference
