/*
 * Builds the window caption, adding the status after a dash when one is given.
 */
#include "generation/smart_random_host.h"

#include "app/core/identity.h"

namespace lunavex {

QString CaptionWithStatus(const QString& status) {
  return status.isEmpty() ? MakeCaptionText() : MakeCaptionText() + QStringLiteral(" - ") + status;
}

}  // namespace lunavex
