#pragma once
// Group boxes of the forms: a thin frame with the title set into its top line.
class QGroupBox;

namespace lunavex {

void SetFramedTitleStyle(QGroupBox* group);

}  // namespace lunavex
