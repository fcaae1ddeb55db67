#pragma once
// The group boxes of the forms: a thin frame with the title set into its top
// line, the controls below it.
#include <QGroupBox>

namespace lunavex {

class FramedGroupBox : public QGroupBox {
 public:
  explicit FramedGroupBox(QWidget* parent = nullptr);
};

}  // namespace lunavex
