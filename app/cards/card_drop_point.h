#pragma once
// Where the user last dropped the poem on a card canvas (canvas client
// coordinates): program-wide, so a card window that opens later starts with
// the drop point of an earlier one. The poem is centred unless both
// coordinates are non-zero; "生成贺卡(&C)" sets both to 0.
#include <QPoint>

namespace lunavex {

QPoint& CardTextOffset();

}  // namespace lunavex
