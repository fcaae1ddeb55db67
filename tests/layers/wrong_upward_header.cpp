// Wrong on purpose: core including a logic folder above it.
#include "generation/poem_query.h"
