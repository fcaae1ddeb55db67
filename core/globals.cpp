/*
 * One ProgramGlobals per process, made on first use as a function-local static.
 */
#include "core/globals.h"

namespace lunavex {

ProgramGlobals& Globals() {
  static ProgramGlobals globals;
  return globals;
}

}  // namespace lunavex
