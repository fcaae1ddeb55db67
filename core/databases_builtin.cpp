// PrepareDatabases with the carried images. Kept apart so that programs that
// prepare databases from other images do not need the image library.
#include "core/database_images.h"
#include "core/databases.h"

namespace lunavex {

void PrepareDatabases() { PrepareDatabases({BuiltInPoemDatabaseImage, BuiltInCustomDataImage}); }

}  // namespace lunavex
