#pragma once
// The file dialogs of the card windows: choosing an own background picture
// and the file a card is saved to. Tests answer them through SetFileChooser.
#include <QString>

#include <functional>

class QWidget;

namespace lunavex {

struct FileQuestion {
  bool Save = false;  // a save dialog (asks before replacing a file), else an open dialog
  QString Title;
  QString Folder;         // where the dialog starts
  QString Filter;         // Qt filter text, e.g. "图片文件(*.jpg)"
  QString ProposedName;   // save dialog: the proposed file name
  QString DefaultSuffix;  // added to a name typed without an extension
};

// The chosen file's absolute path; "" when the user cancelled. A typed name
// holding double quotes is refused with a message, and the dialog stays open.
QString AskForFile(QWidget* parent, const FileQuestion& question);

using FileChooser = std::function<QString(QWidget* parent, const FileQuestion& question)>;
// Replaces the dialog (tests); an empty chooser brings the dialog back.
void SetFileChooser(FileChooser chooser);

}  // namespace lunavex
