// Wrong on purpose: a logic layer including window code.
#include "app/main_window.h"
