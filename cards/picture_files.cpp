/*
 * Writes card pictures as 24-bit BMP bytes and as JPEG bytes through libjpeg, converts a picture
 * file into a JPEG file, and reads files through the checked reader. In the JPEG path every
 * libjpeg error becomes a longjmp back into EncodeJpeg, which then destroys the encoder, frees its
 * memory buffer and returns empty bytes.
 */
#include "cards/picture_files.h"

#include <QFileInfo>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/checked_file.h"

namespace lunavex {
namespace {

// Low byte first, as the little-endian BMP header fields require.
void PutLe16(QByteArray& out, quint16 v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>(v >> 8));
}

void PutLe32(QByteArray& out, quint32 v) {
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

// manager comes first so the jpeg_error_mgr pointer libjpeg hands back can be cast to the whole
// struct.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default error_exit ends the process; jumping back lets EncodeJpeg clean up and return
// empty.
[[noreturn]] void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Warnings and messages are dropped instead of being printed.
void SilenceJpegMessage(j_common_ptr) {}

}  // namespace

QByteArray EncodeBmp24(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB888);
  const int width = image.width();
  const int height = image.height();
  // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
  const int stride = (width * 3 + 3) & ~3;
  const quint32 pixelBytes = static_cast<quint32>(stride) * static_cast<quint32>(height);
  constexpr quint32 kHeaderBytes = 14 + 40;
  QByteArray out;
  out.reserve(static_cast<qsizetype>(kHeaderBytes + pixelBytes));
  out.append("BM", 2);
  PutLe32(out, kHeaderBytes + pixelBytes);
  // The two reserved 16-bit fields, written as one zero.
  PutLe32(out, 0);
  PutLe32(out, kHeaderBytes);
  // 40 is the size of the info header; the positive height that follows marks bottom-up rows.
  PutLe32(out, 40);
  PutLe32(out, static_cast<quint32>(width));
  PutLe32(out, static_cast<quint32>(height));
  PutLe16(out, 1);
  PutLe16(out, 24);
  PutLe32(out, 0);  // BI_RGB
  PutLe32(out, pixelBytes);
  // A picture with no resolution is written at 3780 dots per metre, as the cards use.
  const auto dpm = static_cast<quint32>(image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780);
  PutLe32(out, dpm);
  PutLe32(out, dpm);
  // Zero colours used and zero important colours: there is no palette.
  PutLe32(out, 0);
  PutLe32(out, 0);
  // The row buffer is reused for every row; its padding bytes stay zero.
  QByteArray row(stride, '\0');
  // Bottom-up order: the last scan line is written first.
  for (int y = height - 1; y >= 0; --y) {
    const uchar* line = image.constScanLine(y);
    for (int x = 0; x < width; ++x) {
      // RGB888 holds red, green, blue, while BMP wants blue, green, red, so the first and third
      // bytes swap.
      row[3 * x] = static_cast<char>(line[3 * x + 2]);
      row[3 * x + 1] = static_cast<char>(line[3 * x + 1]);
      row[3 * x + 2] = static_cast<char>(line[3 * x]);
    }
    out.append(row);
  }
  return out;
}

QByteArray EncodeJpeg(const QImage& source, const JpegOptions& options) {
  if (options.Quality < 1 || options.Quality > 100) return {};
  if (options.Smoothing < 0 || options.Smoothing > 100) return {};
  if (source.isNull()) return {};
  // One-byte grey or three-byte RGB matches input_components below, so each scan line can be
  // handed to libjpeg as it is.
  const QImage image = options.Grayscale ? source.convertToFormat(QImage::Format_Grayscale8)
                                         : source.convertToFormat(QImage::Format_RGB888);

  jpeg_compress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  error.manager.output_message = SilenceJpegMessage;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // setjmp returns non-zero only when OnJpegError jumps here; buffer may then hold memory from
  // jpeg_mem_dest, which is freed.
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  // jpeg_mem_dest allocates and grows buffer itself; it is released with free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.width());
  info.image_height = static_cast<JDIMENSION>(image.height());
  info.input_components = options.Grayscale ? 1 : 3;
  info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  // TRUE limits the quantisation tables to baseline-compatible values.
  jpeg_set_quality(&info, options.Quality, TRUE);
  info.optimize_coding = options.Optimise ? TRUE : FALSE;
  info.smoothing_factor = options.Smoothing;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg takes non-const rows but only reads them here.
    JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The bytes are copied out of libjpeg's buffer before it is freed.
  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}

JpegConversionResult ConvertBmpToJpeg(const QString& source, const QString& target, const JpegOptions& options) {
  // Empty paths count as bad options, and all options are checked before the file system is
  // touched.
  if (source.isEmpty() || target.isEmpty()) return JpegConversionResult::BadOptions;
  if (options.Quality < 1 || options.Quality > 100 || options.Smoothing < 0 || options.Smoothing > 100) {
    return JpegConversionResult::BadOptions;
  }
  // Existence is checked first, so a missing file is told apart from one that is no picture.
  if (!QFileInfo::exists(source)) return JpegConversionResult::SourceMissing;
  const std::optional<QByteArray> bytes = ReadRegularFile(source);
  QImage image;
  // loadFromData finds the format from the bytes, so the source need not be a BMP.
  if (!bytes || !image.loadFromData(*bytes)) return JpegConversionResult::SourceNotAPicture;
  const QByteArray jpeg = EncodeJpeg(image, options);
  // An empty encoding is reported as a failed write too.
  if (jpeg.isEmpty() || !WriteFileChecked(target, jpeg, FileDurability::Kept, LinkAtPath::Follow)) {
    return JpegConversionResult::TargetNotWritten;
  }
  return JpegConversionResult::Done;
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
  FileReadResult read = ReadFileChecked(path, maxBytes);
  // A failed read gives nothing, whatever its reason.
  if (!read.Read()) return std::nullopt;
  return std::move(read.Bytes);
}

}  // namespace lunavex
