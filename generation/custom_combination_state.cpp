/*
 * A single function-local static state is shared by every caller.
 */
#include "generation/custom_combination_state.h"

namespace lunavex {

CustomCombinationState& CustomCombinationGlobals() {
  static CustomCombinationState state;
  return state;
}

}  // namespace lunavex
