#include "app/reference/search_prompt.h"

#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>

#include "app/widgets/caption.h"
#include "app/widgets/message_boxes.h"

namespace lunavex {

QString AskSearchText(QWidget* parent, const QString& title) {
  // On the heap: the window (its parent) may go while the box waits.
  QPointer<QInputDialog> dialog = new QInputDialog(parent);
  dialog->setObjectName(QStringLiteral("SearchInputBox"));
  dialog->setWindowTitle(title);
  // Wide enough for the whole title. The box's layout, made when its size
  // is first asked for, would hold it to the width of its controls.
  dialog->minimumSizeHint();
  dialog->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  dialog->setMinimumWidth(WidthForCaption(title));
  dialog->setLabelText(QString());
  dialog->setTextValue(QString());
  dialog->setInputMode(QInputDialog::TextInput);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog) return {};
  const QString text = accepted ? dialog->textValue() : QString();
  delete dialog;
  return text;
}

QString FileOrMessage(QWidget* parent, const reference::IndexSearch& search, const QString& notFoundText) {
  switch (search.result) {
    case reference::IndexSearchResult::Found:
      return search.file;
    case reference::IndexSearchResult::NotFound:
      ShowPlainMessage(parent, QMessageBox::Information, QString(), notFoundText);
      return {};
    case reference::IndexSearchResult::NotGbk:
      ShowPlainMessage(parent, QMessageBox::Information, QString(),
                       QStringLiteral("对不起,输入的文字中有GBK字符集以外的字符,无法查找"));
      return {};
    case reference::IndexSearchResult::Empty:
      break;
  }
  return {};
}

}  // namespace lunavex
