#include "cards/card_background.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

static void InitCardResources() { Q_INIT_RESOURCE(cards); }

namespace lunavex {

QImage BuiltInBackground(int n) {
  if (n < 1 || n > kBuiltInBackgroundCount) return {};
  static const bool initialised = (InitCardResources(), true);
  (void)initialised;
  return QImage(QStringLiteral(":/cards/card_background_%1.jpg").arg(n));
}

QImage DecodeCardBackground(const QByteArray& bytes, bool choiceGiven) {
  if (!choiceGiven) return BuiltInBackground(1);
  if (bytes.size() == 1 && bytes[0] >= 1 && bytes[0] <= kBuiltInBackgroundCount) {
    return BuiltInBackground(bytes[0]);
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg" && format != "bmp") return {};
  return reader.read();
}

QSize CardCanvasSize(QSize picture, QSize screen) {
  return QSize(std::min(picture.width(), screen.width() - 210),
               std::min(picture.height(), screen.height() - 85));
}

}  // namespace lunavex
