// Right: a logic file including Qt Core, the layers below it and its own folder.
#include <QString>

#include <vector>

#include "core/globals.h"
#include "generation/poem_query.h"
#include "platform/gbk.h"
