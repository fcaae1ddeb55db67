#pragma once
// Writing a text box from code raises its text-changed event once, as a user
// edit does, even when the text stays the same. Text-changed handlers are
// bound to QLineEdit::textEdited, which this helper emits.
#include <QLineEdit>
#include <QString>

namespace lunavex {

void SetTextBoxText(QLineEdit* box, const QString& text);

}  // namespace lunavex
