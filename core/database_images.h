#pragma once
// The database images the program carries. They are defined in the image
// library that cmake/poemdb.cmake builds from data/ and links into the
// program and into the tests and benchmarks that need the real images.
#include <QByteArray>

namespace lunavex {

// The whole poem database file ("wuyan" and "qiyan").
QByteArray BuiltInPoemDatabaseImage();
// The whole custom data database file, with the empty archive table.
QByteArray BuiltInCustomDataImage();

}  // namespace lunavex
