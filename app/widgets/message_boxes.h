#pragma once
// Texts and boxes for messages that carry outside text: a database's own
// message, a server's answer, a path. They are shown as plain text, never
// as rich text.
#include <QMessageBox>
#include <QString>

namespace lunavex {

// A database message for the user: a Chinese sentence first, then the
// database's own (English) text. A message that already starts with a
// Chinese sentence is left as it is.
QString DatabaseMessageText(const QString& message);

// A window-modal box of icon, title and text (plain); returns once answered.
void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

}  // namespace lunavex
