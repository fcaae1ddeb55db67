#include "app/cards/card_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include "app/cards/card_problems.h"

namespace lunavex {
namespace {

// Qt's own dialog reads a typed name holding double quotes as a list of
// names ("a" "b") and would go on with another name than the one typed; such
// a name is refused and the dialog stays open.
class CardFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name && name->text().contains(u'"')) {
      ReportCardProblem(this, QStringLiteral("文件名里不能有双引号（\"），请重新输入。"));
      return;
    }
    QFileDialog::accept();
  }
};

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

QString ShowDialog(QWidget* parent, const FileQuestion& question) {
  CardFileDialog dialog(parent, question.Title, question.Folder, question.Filter);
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
