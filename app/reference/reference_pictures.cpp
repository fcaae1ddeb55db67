#include "app/reference/reference_pictures.h"

static void InitReferencePictures() { Q_INIT_RESOURCE(reference_pictures); }

namespace lunavex {
namespace {

// The index and search pictures are the main toolbar's.
QString Picture(const char* path) {
  InitReferencePictures();
  return QLatin1String(path);
}

}  // namespace

QString ListPicture() { return Picture(":/reference/pinyin_index.png"); }
QString TreePicture() { return Picture(":/reference/radical_index.png"); }
QString SearchPicture() { return Picture(":/reference/search.png"); }

}  // namespace lunavex
