/*
 * Gives one group box a style sheet with a thin rounded frame and its title set into the top line;
 * margin-top leaves room for the title.
 */
#include "app/widgets/group_box_style.h"

#include <QGroupBox>

namespace lunavex {

void SetFramedTitleStyle(QGroupBox* group) {
  group->setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                     " left: 8px; padding: 0px 3px; }"));
}

}  // namespace lunavex
