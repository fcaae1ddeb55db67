#pragma once
// Card picture files: a 24-bit BMP writer, a JPEG writer with quality and
// smoothing, the BMP-to-JPEG converter, and reading a picture file only when
// it is a regular file of bounded size.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace lunavex {

// The bytes of a 24-bit BMP file (BI_RGB, bottom-up rows padded to 4 bytes).
QByteArray EncodeBmp24(const QImage& image);

struct JpegOptions {
  int Quality = 100;     // 1..100, baseline-compatible tables
  int Smoothing = 0;     // 0..100
  bool Optimise = true;  // optimised Huffman coding
  bool Grayscale = false;
};

// A baseline JPEG of the image; empty when an option is out of range or the
// encoder fails.
QByteArray EncodeJpeg(const QImage& image, const JpegOptions& options);

enum class JpegConversionResult {
  Done,
  BadOptions,         // a path is missing or an option is out of range
  SourceMissing,      // nothing exists at source
  SourceNotAPicture,  // source cannot be read as a picture
  TargetNotWritten,   // the JPEG could not be made or written to target
};

// Converts the picture at source into a JPEG file at target, a file the user
// named: a kept write that follows a link there.
JpegConversionResult ConvertBmpToJpeg(const QString& source, const QString& target, const JpegOptions& options);

// Files named by the user or the settings file are read only when they are
// regular files up to this size.
constexpr qint64 kMaxReadFileBytes = 64 * 1024 * 1024;

// The whole file when path names a regular file of at most maxBytes bytes;
// nothing for a missing file, a folder, a device or a pipe.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes = kMaxReadFileBytes);

}  // namespace lunavex
