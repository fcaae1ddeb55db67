/*
 * Tests how card backgrounds are chosen and decoded. BuiltInBackground serves five numbered
 * pictures. DecodeCardBackground turns either a one-byte choice or an image file's bytes into a
 * picture bounded by the largest canvas. CardCanvasSize caps a canvas by the screen. Encoded and
 * Claiming build the file bytes the tests feed in.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>

#include "cards/card_background.h"

namespace lunavex {
namespace {

// Saves the image into memory in the given format through a QBuffer; if saving fails, the bytes
// stay empty.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// The largest canvas on a 1024 x 768 screen.
const QSize kLargest(814, 683);

TEST(BuiltInBackground, FivePicturesOfTheirSizes) {
  // Expected sizes of pictures 1 to 5 in order; numbers outside 1 to 5 give a null image.
  const QSize sizes[] = {{604, 488}, {472, 373}, {600, 400}, {638, 424}, {700, 328}};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(BuiltInBackground(n).size(), sizes[n - 1]) << n;
  }
  EXPECT_TRUE(BuiltInBackground(0).isNull());
  EXPECT_TRUE(BuiltInBackground(6).isNull());
}

TEST(DecodeCardBackground, ChoiceByteOrFileBytes) {
  // With the second argument false the bytes are ignored and picture 1 is used. With it true a
  // single byte picks the built-in picture, as 3 does here, while 9 names no picture and gives
  // null.
  EXPECT_EQ(DecodeCardBackground({}, false, kLargest), BuiltInBackground(1));
  EXPECT_EQ(DecodeCardBackground(QByteArray(1, 3), true, kLargest), BuiltInBackground(3));
  QImage own(40, 30, QImage::Format_RGB32);
  own.fill(QColor(1, 2, 3));
  for (const char* format : {"BMP", "JPG"}) {
    EXPECT_EQ(DecodeCardBackground(Encoded(own, format), true, kLargest).size(), QSize(40, 30)) << format;
  }
  EXPECT_TRUE(DecodeCardBackground(QByteArray("junk"), true, kLargest).isNull());
  EXPECT_TRUE(DecodeCardBackground(QByteArray(1, 9), true, kLargest).isNull());
}

TEST(DecodeCardBackground, APhotoTooLargeToDecodeWholeIsScaledToTheLargestCanvas) {
  QImage photo(8160, 6120, QImage::Format_RGB888);
  photo.fill(QColor(0, 160, 0));
  for (int y = 0; y < 3060; ++y) {
    uchar* line = photo.scanLine(y);
    for (int x = 0; x < 4080; ++x) {
      line[3 * x] = 200;
      line[3 * x + 1] = 0;
    }
  }
  // The photo is 4:3, so scaling it to 814 wide gives 814 * 6120 / 8160 = 610.5, kept as 610,
  // which fits under 683.
  const QImage picture = DecodeCardBackground(Encoded(photo, "JPG"), true, kLargest);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(814, 610));
  // The whole photo, shrunk: its red top-left quarter and its green rest.
  const QColor red = picture.pixelColor(100, 100);
  const QColor green = picture.pixelColor(700, 500);
  EXPECT_GT(red.red(), 170);
  EXPECT_LT(red.green(), 40);
  EXPECT_GT(green.green(), 130);
  EXPECT_LT(green.red(), 40);
}

// A small JPEG whose frame header claims width x height.
QByteArray Claiming(int width, int height) {
  QImage small(16, 16, QImage::Format_RGB32);
  small.fill(Qt::red);
  QByteArray bytes = Encoded(small, "JPG");
  const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
  // In a JPEG frame header the marker is followed by a two-byte length and one precision byte,
  // then big-endian height and width; those four bytes are overwritten here.
  bytes[frame + 5] = char(height >> 8);
  bytes[frame + 6] = char(height & 0xff);
  bytes[frame + 7] = char(width >> 8);
  bytes[frame + 8] = char(width & 0xff);
  return bytes;
}

TEST(DecodeCardBackground, TinyFilesClaimingHugeSizesAreRefused) {
  ASSERT_EQ(DecodeCardBackground(Claiming(16, 16), true, kLargest).size(), QSize(16, 16));
  // 9000 x 9000 is refused although the real 8160 x 6120 photo above decodes.
  for (const QSize claimed : {QSize(60000, 60000), QSize(20000, 20000), QSize(9000, 9000)}) {
    const QByteArray bomb = Claiming(claimed.width(), claimed.height());
    QBuffer buffer;
    buffer.setData(bomb);
    // Confirms the patched header is read back as the claimed size, so the refusal comes from the
    // claim and not from a broken file.
    ASSERT_EQ(QImageReader(&buffer).size(), claimed);
    EXPECT_TRUE(DecodeCardBackground(bomb, true, kLargest).isNull()) << claimed.width();
  }
}

TEST(CardCanvasSize, BoundedByTheScreen) {
  EXPECT_EQ(CardCanvasSize({604, 488}, {1024, 768}), QSize(604, 488));
  // Each side is capped on its own: 1200 x 900 becomes 814 x 683, not a scaled copy keeping the
  // shape.
  EXPECT_EQ(CardCanvasSize({1200, 900}, {1024, 768}), QSize(814, 683));
  EXPECT_EQ(LargestCardCanvas({1024, 768}), kLargest);
}

}  // namespace
}  // namespace lunavex
