#include "cards/card_background.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace lunavex {
namespace {

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

TEST(BuiltInBackground, FivePicturesOfTheirSizes) {
  const QSize sizes[] = {{604, 488}, {472, 373}, {600, 400}, {638, 424}, {700, 328}};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(BuiltInBackground(n).size(), sizes[n - 1]) << n;
  }
  EXPECT_TRUE(BuiltInBackground(0).isNull());
  EXPECT_TRUE(BuiltInBackground(6).isNull());
}

TEST(DecodeCardBackground, ChoiceByteOrFileBytes) {
  EXPECT_EQ(DecodeCardBackground({}, false), BuiltInBackground(1));
  EXPECT_EQ(DecodeCardBackground(QByteArray(1, 3), true), BuiltInBackground(3));
  QImage own(40, 30, QImage::Format_RGB32);
  own.fill(QColor(1, 2, 3));
  for (const char* format : {"BMP", "JPG"}) {
    EXPECT_EQ(DecodeCardBackground(Encoded(own, format), true).size(), QSize(40, 30)) << format;
  }
  EXPECT_TRUE(DecodeCardBackground(QByteArray("junk"), true).isNull());
  EXPECT_TRUE(DecodeCardBackground(QByteArray(1, 9), true).isNull());
}

TEST(CardCanvasSize, BoundedByTheScreen) {
  EXPECT_EQ(CardCanvasSize({604, 488}, {1024, 768}), QSize(604, 488));
  EXPECT_EQ(CardCanvasSize({1200, 900}, {1024, 768}), QSize(814, 683));
}

}  // namespace
}  // namespace lunavex
