/*
 * A single program-wide point, starting at zero until a drop sets it.
 */
#include "app/cards/card_drop_point.h"

namespace lunavex {

QPoint& CardTextOffset() {
  static QPoint offset;
  return offset;
}

}  // namespace lunavex
