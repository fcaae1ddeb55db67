/*
 * Turns a background choice into an image. Built-in pictures come from the cards resource, which
 * is registered once on first use; own pictures are decoded from their bytes only after their
 * format and claimed size pass the bomb checks. The canvas helpers size a card from the screen.
 */
#include "cards/card_background.h"

#include <QBuffer>
#include <QImageReader>

static void InitCardResources() { Q_INIT_RESOURCE(cards); }

namespace lunavex {

QImage BuiltInBackground(int n) {
  if (n < 1 || n > kBuiltInBackgroundCount) return {};
  // The static local runs InitCardResources exactly once, on the first call that passes the range
  // check.
  static const bool initialised = (InitCardResources(), true);
  (void)initialised;
  return QImage(QStringLiteral(":/cards/card_background_%1.jpg").arg(n));
}

QImage DecodeCardBackground(const QByteArray& bytes, bool choiceGiven, QSize largest) {
  if (!choiceGiven) return BuiltInBackground(1);
  // A single byte 1..5 names a built-in picture instead of being read as file bytes.
  if (bytes.size() == 1 && bytes[0] >= 1 && bytes[0] <= kBuiltInBackgroundCount) {
    return BuiltInBackground(bytes[0]);
  }
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(false);
  // format() and size() read only the header, so a refused file is never decoded.
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg" && format != "bmp") return {};
  const QSize size = reader.size();
  if (size.isEmpty()) return {};
  const qint64 pixels = qint64(size.width()) * size.height();
  // Example: a 100-byte file claiming 1000×1000 pixels exceeds 100 × 4096 = 409,600 and is
  // refused.
  if (pixels > kMaxBackgroundPixels || pixels > bytes.size() * kMaxBackgroundPixelsPerByte) return {};
  // A picture too large to decode whole is decoded at the size the largest
  // canvas shows.
  const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  // Four bytes per decoded pixel are assumed; a limit of 0 means no limit, and with no largest
  // canvas the picture is read at full size.
  if (limit > 0 && pixels * 4 > limit && !largest.isEmpty()) {
    // expandedTo keeps at least 1×1 when scaling would round a thin picture down to zero.
    reader.setScaledSize(size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

// Example: a 1920×1080 screen gives a 1710×995 canvas.
QSize LargestCardCanvas(QSize screen) { return QSize(screen.width() - 210, screen.height() - 85); }

QSize CardCanvasSize(QSize picture, QSize screen) { return picture.boundedTo(LargestCardCanvas(screen)); }

}  // namespace lunavex
