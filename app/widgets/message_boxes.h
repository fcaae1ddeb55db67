#pragma once
// The program's message boxes. Their texts are shown as plain text, never
// as rich text (they may carry outside text: a database's own message, a
// server's answer, a path, the user's text), and each box is wide enough
// for its caption.
#include <QMessageBox>
#include <QString>

namespace lunavex {

// A database message for the user: a Chinese sentence first, then the
// database's own (English) text. A message that already starts with a
// Chinese sentence is left as it is.
QString DatabaseMessageText(const QString& message);

// A window-modal box of icon, title and text (plain); returns once answered.
void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// The same box without waiting: it opens over parent and goes once answered.
void OpenPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// A box with Yes and No; true when Yes was chosen (Escape and the close box
// choose No).
bool AskPlainQuestion(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text);

// For a box made by hand, once its texts are set: the text becomes plain,
// and the box grows so that a window manager's title bar shows its caption
// whole beside the window's icon and buttons (a box without a title of its
// own shows the program's name there).
void PreparePlainBox(QMessageBox& box);

}  // namespace lunavex
