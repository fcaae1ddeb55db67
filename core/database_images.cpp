/*
 * Turns the compressed database images embedded in the program into whole database file bytes,
 * decompressing them with qUncompress again on every call.
 */
#include "core/database_images.h"

#include "embedded/database_image_bytes.h"

namespace lunavex {
namespace {

QByteArray Uncompressed(std::string_view compressed) {
  return qUncompress(reinterpret_cast<const uchar*>(compressed.data()), qsizetype(compressed.size()));
}

}  // namespace

QByteArray BuiltInPoemDatabaseImage() { return Uncompressed(detail::CompressedPoemDatabaseImage()); }

QByteArray BuiltInCustomDataImage() { return Uncompressed(detail::CompressedCustomDataImage()); }

}  // namespace lunavex
