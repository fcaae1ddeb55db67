/*
 * Tests the picture files a card is saved as. EncodeBmp24 and EncodeJpeg turn a drawn card into
 * file bytes, ConvertBmpToJpeg reads a BMP snapshot and writes it as JPEG, and WriteFileChecked
 * and ReadRegularFile move bytes to and from disk. ScopedFileWriteFault makes chosen write steps
 * fail, to show that a failed write leaves the earlier file in place.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <sys/stat.h>

#include "cards/card_drawing.h"
#include "cards/picture_files.h"
#include "common/outside_link.h"
#include "common/scratch.h"
#include "platform/checked_file.h"

namespace lunavex {
namespace {

using testing_support::NewScratchFolder;

// A card with large dark text on a light, noisy background.
QImage TestCard() {
  // The noisy background and strong colours give the encoders detail to lose, which the quality
  // and colour checks below measure.
  CardRequest request;
  request.PoemText = QStringLiteral("我春风秋月\r\n意爱平生事\r\n");
  request.ModeText = QStringLiteral("从第1字递增[顺序]");
  request.CanvasSize = QSize(321, 203);  // odd width: padded BMP rows
  request.Style.Size = 48;
  request.HiddenColour = QColor(200, 0, 0);
  request.OtherColour = QColor(0, 0, 160);
  QImage background(request.CanvasSize, QImage::Format_RGB32);
  for (int y = 0; y < background.height(); ++y) {
    for (int x = 0; x < background.width(); ++x) {
      background.setPixelColor(x, y, QColor(200 + (x * 7 + y * 3) % 50, 230, 200 + (x * y) % 50));
    }
  }
  request.Background = background;
  return RenderCard(request);
}

quint32 Le32(const QByteArray& bytes, int at) {
  quint32 v = 0;
  // Reads four bytes little-endian, the order BMP header fields use, starting from the highest
  // byte.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uchar>(bytes[at + i]);
  return v;
}

TEST(EncodeBmp24, HeaderAndEveryPixelSurviveDecoding) {
  const QImage card = TestCard();
  const QByteArray bmp = EncodeBmp24(card);
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), QByteArray("BM"));
  // Each row of 321 * 3 = 963 bytes is padded to a multiple of 4, giving 964, so the file is 54 +
  // 964 * 203 = 195746 bytes.
  const int stride = (321 * 3 + 3) & ~3;
  // Offset 2 holds the file size, 18 and 22 the width and height, and 28 the bits per pixel.
  EXPECT_EQ(Le32(bmp, 2), static_cast<quint32>(54 + stride * 203));
  EXPECT_EQ(bmp.size(), 54 + stride * 203);
  EXPECT_EQ(Le32(bmp, 18), 321u);
  EXPECT_EQ(Le32(bmp, 22), 203u);
  EXPECT_EQ(static_cast<uchar>(bmp[28]), 24);
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(bmp, "BMP"));
  // Both sides are converted to RGB32 so that only pixels are compared, not formats.
  EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32), card.convertToFormat(QImage::Format_RGB32));
}

int Distance(QColor a, QColor b) {
  // Sum of the absolute channel differences, from 0 to 765.
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(EncodeJpeg, BaselineThreeComponentsSizeAndQualityOrdering) {
  const QImage card = TestCard();
  qsizetype previous = 0;
  for (const int quality : {10, 50, 90, 100}) {
    const QByteArray jpeg = EncodeJpeg(card, {quality, 0, true, false});
    ASSERT_FALSE(jpeg.isEmpty());
    // Size must grow strictly with quality.
    EXPECT_GT(jpeg.size(), previous) << quality;
    previous = jpeg.size();
    // Start of a baseline frame (SOF0) with three components.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    ASSERT_GT(sof, 0);
    // The byte nine after the marker is the component count.
    EXPECT_EQ(static_cast<uchar>(jpeg[sof + 9]), 3);
    EXPECT_EQ(jpeg.indexOf(QByteArray("\xff\xc2", 2)), -1);  // not progressive
  }
  QImage decoded;
  ASSERT_TRUE(decoded.loadFromData(EncodeJpeg(card, {95, 0, true, false}), "JPEG"));
  EXPECT_EQ(decoded.size(), card.size());
  // Pixels at the hidden glyph keep the hidden colour.
  CardRequest request;
  request.PoemText = QStringLiteral("我春风秋月\r\n意爱平生事\r\n");
  request.CanvasSize = card.size();
  request.Style.Size = 48;
  // The layout is rebuilt with the same text, canvas and size, so its first glyph, the hidden one,
  // covers the same pixels as on the card.
  const CardLayout layout = LayoutCard(request);
  int matches = 0;
  long red = 0, green = 0, blue = 0;
  const QRect cell = layout.Glyphs.first().Cell;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      // Only pixels drawn close to the hidden colour on the card are checked, and the decoded
      // pixels there are averaged.
      if (Distance(card.pixelColor(x, y), QColor(200, 0, 0)) < 30) {
        const QColor c = decoded.pixelColor(x, y);
        red += c.red();
        green += c.green();
        blue += c.blue();
        ++matches;
      }
    }
  }
  ASSERT_GT(matches, 20);
  // On average the glyph's pixels stay close to the hidden colour.
  EXPECT_LT(Distance(QColor(red / matches, green / matches, blue / matches), QColor(200, 0, 0)), 90);
}

TEST(EncodeJpeg, SmoothingChangesTheOutputAndRangesAreChecked) {
  const QImage card = TestCard();
  EXPECT_NE(EncodeJpeg(card, {90, 0, true, false}), EncodeJpeg(card, {90, 60, true, false}));
  // The fourth option set gives one component, a grey picture.
  const QByteArray grey = EncodeJpeg(card, {90, 0, true, true});
  const qsizetype sof = grey.indexOf(QByteArray("\xff\xc0", 2));
  ASSERT_GT(sof, 0);
  EXPECT_EQ(static_cast<uchar>(grey[sof + 9]), 1);
  // Quality outside 1 to 100 or smoothing outside 0 to 100 gives no bytes.
  for (const JpegOptions bad : {JpegOptions{0, 0}, JpegOptions{101, 0}, JpegOptions{50, -1}, JpegOptions{50, 101}}) {
    EXPECT_TRUE(EncodeJpeg(card, bad).isEmpty());
  }
}

TEST(ConvertBmpToJpeg, Results) {
  const QString folder = NewScratchFolder("jpeg");
  const QString bmp = folder + "/card.bmp";
  ASSERT_TRUE(WriteFileChecked(bmp, EncodeBmp24(TestCard())));
  const QString notPicture = folder + "/text.bmp";
  ASSERT_TRUE(WriteFileChecked(notPicture, "not a picture"));
  const QString target = folder + "/card.jpg";

  EXPECT_EQ(ConvertBmpToJpeg(bmp, target, {.Quality = 80, .Smoothing = 10}), JpegConversionResult::Done);
  QImageReader reader(target);
  EXPECT_EQ(reader.format(), QByteArray("jpeg"));
  EXPECT_EQ(reader.size(), QSize(321, 203));

  struct Case {
    QString source;
    QString target;
    JpegOptions options;
    JpegConversionResult result;
  };
  const Case cases[] = {
      {QString(), target, {.Quality = 80}, JpegConversionResult::BadOptions},
      {bmp, target, {.Quality = 0}, JpegConversionResult::BadOptions},
      {bmp, target, {.Quality = 80, .Smoothing = 101}, JpegConversionResult::BadOptions},
      {folder + "/missing.bmp", target, {.Quality = 80}, JpegConversionResult::SourceMissing},
      {notPicture, target, {.Quality = 80}, JpegConversionResult::SourceNotAPicture},
      {bmp, folder + "/no/such/folder/card.jpg", {.Quality = 80}, JpegConversionResult::TargetNotWritten},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConvertBmpToJpeg(c.source, c.target, c.options), c.result)
        << c.source.toStdString() << " -> " << c.target.toStdString();
  }
}

TEST(CardPictureWrite, ReportsAFolderThatCannotBeWritten) {
  const FileWriteResult written = WriteFileChecked(NewScratchFolder("w") + "/missing/x.bin", "abc");
  // The result turns false and carries a reason when the folder is missing.
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.Reason.isEmpty());
}

// A card or snapshot that does not reach the disk keeps the earlier file;
// a converted card is synced to the disk as well before it replaces it.
TEST(CardPictureWrite, AFailedWriteKeepsTheEarlierFile) {
  const QString folder = NewScratchFolder("full");
  const QString path = folder + "/card.jpg";
  const QString bmp = folder + "/card.bmp";
  ASSERT_TRUE(WriteFileChecked(path, QByteArray(300, 'o')));
  ASSERT_TRUE(WriteFileChecked(bmp, EncodeBmp24(TestCard())));
  const QByteArray next = EncodeJpeg(TestCard(), {80, 0, true, false});
  ASSERT_GT(next.size(), 1000);
  const auto earlierFileKept = [&] {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == QByteArray(300, 'o');
  };
  // Each step fails in turn. The predicate limits the fault to writes to the card's path, so both
  // the direct write and the conversion meet it, one failure each, making two.
  for (const FileWriteFault::Step step : {FileWriteFault::Write, FileWriteFault::Sync, FileWriteFault::Close}) {
    SCOPED_TRACE(int(step));
    ScopedFileWriteFault fault({step, 28, 1000, [&](const QString& to) { return to == path; }});
    const FileWriteResult written = WriteFileChecked(path, next);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Reason, QStringLiteral("磁盘空间不足"));
    EXPECT_TRUE(earlierFileKept());
    // The conversion meets the same fault and reports the target unwritten, again keeping the
    // earlier bytes.
    EXPECT_EQ(ConvertBmpToJpeg(bmp, path, {.Quality = 80}), JpegConversionResult::TargetNotWritten);
    EXPECT_TRUE(earlierFileKept());
    EXPECT_EQ(fault.Failures(), 2);
  }
}

// The converted card is the user's file: a link at its name is written
// through, not replaced.
TEST(ConvertBmpToJpeg, WritesThroughALinkAtTheTarget) {
  const QString folder = NewScratchFolder("link");
  const QString bmp = folder + "/card.bmp";
  ASSERT_TRUE(WriteFileChecked(bmp, EncodeBmp24(TestCard())));
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(folder + "/card.jpg");
  // link.Path is a link pointing outside the folder; the JPEG must land in the file it points at,
  // which WrittenThroughLink checks.
  ASSERT_EQ(ConvertBmpToJpeg(bmp, link.Path, {.Quality = 80}), JpegConversionResult::Done);
  QFile outside(link.Outside);
  ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
  const QByteArray jpeg = outside.readAll();
  EXPECT_FALSE(QImage::fromData(jpeg, "JPEG").isNull());
  EXPECT_TRUE(testing_support::WrittenThroughLink(link, jpeg));
}

TEST(ReadRegularFile, OnlyRegularFilesUpToTheCap) {
  const QString folder = NewScratchFolder("read");
  const QString file = folder + "/p.bin";
  ASSERT_TRUE(WriteFileChecked(file, QByteArray(100, 'x')));
  EXPECT_EQ(ReadRegularFile(file).value_or(QByteArray()).size(), 100);
  // A cap of 99 refuses the 100-byte file rather than reading part of it.
  EXPECT_FALSE(ReadRegularFile(file, 99).has_value());
  // A missing path, a folder and a device all give no value.
  EXPECT_FALSE(ReadRegularFile(folder + "/missing").has_value());
  EXPECT_FALSE(ReadRegularFile(folder).has_value());
  EXPECT_FALSE(ReadRegularFile(QStringLiteral("/dev/zero")).has_value());
  const QString fifo = folder + "/fifo";
  // mkfifo makes a named pipe that nothing writes to.
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(ReadRegularFile(fifo).has_value());  // returns instead of waiting for a writer
}

}  // namespace
}  // namespace lunavex
