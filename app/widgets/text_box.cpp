#include "app/widgets/text_box.h"

namespace lunavex {

void SetTextBoxText(QLineEdit* box, const QString& text) {
  if (box == nullptr) return;
  box->setText(text);
  emit box->textEdited(box->text());
}

}  // namespace lunavex
