#include "platform/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace lunavex::gbk {

namespace {
constexpr const char* kCodecName = "GBK";
}  // namespace

QByteArray Encode(const QString& text, bool* ok) {
  QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (ok) {
    // The round trip also catches one-way (best-fit) mappings, which would
    // change the text without an error.
    bool good = !encoder.hasError();
    if (good) {
      QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
      const QString back = decoder.decode(bytes);
      good = !decoder.hasError() && back == text;
    }
    *ok = good;
  }
  return bytes;
}

QString Decode(const QByteArray& bytes, bool* ok) {
  QStringDecoder decoder(kCodecName, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (ok) *ok = !decoder.hasError();
  return text;
}

bool CanEncode(const QString& text) {
  bool ok = false;
  Encode(text, &ok);
  return ok;
}

int ByteLength(const QString& text) {
  bool ok = false;
  const QByteArray whole = Encode(text, &ok);
  if (ok) return int(whole.size());
  int length = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.unicode() < 0x80) {
      length += 1;
    } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      length += 2;  // one character outside the BMP: it has no GBK code
      ++i;
    } else {
      const QByteArray bytes = Encode(QString(c), &ok);
      length += ok ? int(bytes.size()) : 2;
    }
  }
  return length;
}

bool IsGb2312Hanzi(QChar c) {
  // Decoded once: every lead B0..F7 with every trail A1..FE; row 55 ends at
  // D7F9 (D7FA..D7FE hold no hanzi).
  static const std::vector<bool> table = [] {
    QByteArray bytes;
    for (int lead = 0xB0; lead <= 0xF7; ++lead) {
      for (int trail = 0xA1; trail <= 0xFE; ++trail) {
        if (lead == 0xD7 && trail > 0xF9) continue;
        bytes.append(char(lead));
        bytes.append(char(trail));
      }
    }
    std::vector<bool> marks(0x10000, false);
    for (const QChar ch : Decode(bytes)) marks[ch.unicode()] = true;
    return marks;
  }();
  return table[c.unicode()];
}

QString AsciiLower(const QString& text) {
  QString lower = text;
  for (QChar& c : lower) {
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + ('a' - 'A'));
  }
  return lower;
}

}  // namespace lunavex::gbk
