#include "app/cards/card_file_dialogs.h"

#include <QDir>
#include <QFileDialog>

namespace lunavex {
namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

QString ShowDialog(QWidget* parent, const FileQuestion& question) {
  QFileDialog dialog(parent, question.Title, question.Folder, question.Filter);
  dialog.setObjectName(QStringLiteral("通用对话框1"));
  if (question.Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(question.ProposedName);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  dialog.setDefaultSuffix(question.DefaultSuffix);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QDir::cleanPath(dialog.selectedFiles().first());
}

}  // namespace

QString AskForFile(QWidget* parent, const FileQuestion& question) {
  return Chooser() ? Chooser()(parent, question) : ShowDialog(parent, question);
}

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace lunavex
