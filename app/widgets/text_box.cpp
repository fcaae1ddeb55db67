#include "app/widgets/text_box.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace lunavex {
namespace {

// Types a tab character for Ctrl+Tab in the box it watches, before any
// shortcut or parent (a tab control switches pages on it) takes the key.
class CtrlTabTypesTab : public QObject {
 public:
  explicit CtrlTabTypesTab(QPlainTextEdit* box) : QObject(box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
      return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier || box_->isReadOnly()) {
      return QObject::eventFilter(watched, event);
    }
    event->accept();
    if (event->type() == QEvent::KeyPress) box_->insertPlainText(QStringLiteral("\t"));
    return true;
  }

 private:
  QPlainTextEdit* box_;
};

}  // namespace

void SetTextBoxText(QLineEdit* box, const QString& text) {
  if (box == nullptr) return;
  box->setText(text);
  emit box->textEdited(box->text());
}

void MoveFocusOnTab(QWidget* form) {
  for (QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>()) {
    box->setTabChangesFocus(true);
    box->installEventFilter(new CtrlTabTypesTab(box));
  }
}

}  // namespace lunavex
