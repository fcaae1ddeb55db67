#pragma once
// A read-only index over lines of GBK text, each ended by CRLF:
// prefix + key + "|" + file name. A key is found where the bytes of
// prefix + key + "|" first stand in the text, walked by characters: a match
// never starts on the second byte of a double-byte character, and bytes
// compare exactly. The match need not start a line, so "/" finds the line of
// "//"; a key whose second byte is the byte of "|" finds its own line.
// It answers as FindFirst of reference/gbk_walk.h would over the whole text,
// from indexes built once, since a window looks up at every search.
#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>
#include <vector>

namespace lunavex::reference {

class LineIndex {
 public:
  // text must outlive the index.
  LineIndex(QByteArrayView text, QByteArrayView prefix);

  // What follows the first match of prefix + key + "|", up to the CRLF (or
  // the end of the text).
  std::optional<QByteArrayView> Find(QByteArrayView key) const;

 private:
  QByteArrayView text_;
  QByteArray prefix_;
  std::vector<bool> starts_;     // true where the walk starts a character
  std::vector<qsizetype> bars_;  // the places of the "|" bytes, in order
  // The same by the byte before each.
  std::array<std::vector<qsizetype>, 256> barsAfter_;
};

}  // namespace lunavex::reference
