#pragma once
// Text boxes.
//
// Writing a text box from code raises its text-changed event once, as a user
// edit does, even when the text stays the same. Text-changed handlers are
// bound to QLineEdit::textEdited, which this helper emits.
#include <QLineEdit>
#include <QString>

class QWidget;

namespace lunavex {

void SetTextBoxText(QLineEdit* box, const QString& text);

// In every multi-line text box of form, Tab moves the focus on (Shift+Tab
// back), as it does from any other control; Ctrl+Tab types a tab character
// in a box that can be edited.
void MoveFocusOnTab(QWidget* form);

}  // namespace lunavex
