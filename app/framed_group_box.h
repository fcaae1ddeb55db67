#pragma once
// A group box with its title set into its frame, as the main window's form
// has them; styled when made, before its controls go in.
#include <QGroupBox>

#include "app/widgets/group_box_style.h"

namespace lunavex {

class FramedGroupBox : public QGroupBox {
 public:
  explicit FramedGroupBox(QWidget* parent = nullptr) : QGroupBox(parent) { SetFramedTitleStyle(this); }
};

}  // namespace lunavex
