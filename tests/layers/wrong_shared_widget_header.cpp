// Wrong on purpose: a logic layer including the shared widget helpers.
#include "app/widgets/text_box.h"
