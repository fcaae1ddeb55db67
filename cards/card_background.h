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

// Pictures claiming more pixels than this, or more pixels per file byte
// than any picture compresses to, are refused: they are bombs.
constexpr qint64 kMaxBackgroundPixels = 120'000'000;
constexpr qint64 kMaxBackgroundPixelsPerByte = 4096;

// The picture of a background choice: built-in picture 1 when no choice is
// given; the built-in picture n when the bytes are the single byte n (1..5);
// otherwise the bytes decoded as a GIF, JPEG or BMP file (null when they are
// no picture, or a bomb). A picture too large to decode whole is decoded
// scaled down to fit largest (the largest canvas), keeping its proportions.
QImage DecodeCardBackground(const QByteArray& bytes, bool choiceGiven, QSize largest);

// The largest canvas on a screen: the screen width - 210 by the screen
// height - 85.
QSize LargestCardCanvas(QSize screen);

// The canvas size for a picture: at most the largest canvas.
QSize CardCanvasSize(QSize picture, QSize screen);

}  // namespace lunavex
