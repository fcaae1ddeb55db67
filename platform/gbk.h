#pragma once
// The one GBK (code page 936) codec. Nothing else in the program converts
// between QString and GBK bytes.
#include <QByteArray>
#include <QString>

namespace lunavex::gbk {

// GBK bytes of the text. When a character has no GBK code, *ok is set to
// false (the bytes then hold the encoder's substitute for it); otherwise true.
QByteArray Encode(const QString& text, bool* ok = nullptr);

// Text of GBK bytes. Invalid sequences set *ok to false.
QString Decode(const QByteArray& bytes, bool* ok = nullptr);

// True when every character of the text has a GBK code.
bool CanEncode(const QString& text);

// Length of the text in GBK bytes (a character without a GBK code counts 2).
int ByteLength(const QString& text);

// True for a character of GB2312's hanzi rows (GBK lead byte B0..F7, trail A1..FE).
bool IsGb2312Hanzi(QChar c);

// The text with ASCII letters in lower case and every other character kept:
// names and separators compare this way (ASCII case ignored, nothing else).
QString AsciiLower(const QString& text);

}  // namespace lunavex::gbk
