#pragma once
// The database images the program carries, built from data/ at build time
// (tools/CMakeLists.txt) and embedded compressed.
#include <QByteArray>

namespace lunavex {

// The whole poem database file ("wuyan" and "qiyan").
QByteArray BuiltInPoemDatabaseImage();
// The whole custom data database file, with the empty archive table.
QByteArray BuiltInCustomDataImage();

}  // namespace lunavex
