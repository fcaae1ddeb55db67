#pragma once
// Card backgrounds: the five built-in pictures, own pictures from their file
// bytes, and the canvas size a picture gives on a screen.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace lunavex {

constexpr int kBuiltInBackgroundCount = 5;

// Built-in picture n (1..5); a null image for any other n.
QImage BuiltInBackground(int n);

// The picture of a background choice: built-in picture 1 when no choice is
// given; the built-in picture n when the bytes are the single byte n (1..5);
// otherwise the bytes decoded as a GIF, JPEG or BMP file (null when they are
// no picture).
QImage DecodeCardBackground(const QByteArray& bytes, bool choiceGiven);

// The canvas size for a picture: at most the screen width - 210 and the
// screen height - 85.
QSize CardCanvasSize(QSize picture, QSize screen);

}  // namespace lunavex
