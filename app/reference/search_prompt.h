#pragma once
// The input box and the answers of the dictionary and surname searches.
#include <QString>

#include "reference/index_search.h"

class QWidget;

namespace lunavex {

// The input box with the title, no prompt line and an empty entry field;
// the entered text, or "" when the user cancels (or parent went meanwhile).
QString AskSearchText(QWidget* parent, const QString& title);

// The file name of a found search; otherwise "", after telling the user:
// notFoundText for a text without a line, a note on characters without a
// GBK code, nothing for an empty text. Messages carry the information icon
// and the default title.
QString FileOrMessage(QWidget* parent, const reference::IndexSearch& search, const QString& notFoundText);

}  // namespace lunavex
