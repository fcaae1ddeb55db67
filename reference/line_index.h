#pragma once
// A read-only index over lines of GBK text, each ended by CRLF:
// prefix + key + "|" + file name. The key runs to the last "|" of its line,
// so a key whose second byte is the byte of "|" stays whole. Keys compare
// byte for byte; of two lines with the same key the first one counts.
#include <QByteArrayView>

#include <optional>
#include <vector>

namespace lunavex {

class LineIndex {
 public:
  // text must outlive the index. Lines that do not start with prefix or
  // hold no "|" after it are left out.
  LineIndex(QByteArrayView text, QByteArrayView prefix);

  // The file name of the first line whose key is exactly key.
  std::optional<QByteArrayView> Find(QByteArrayView key) const;

  // Number of distinct keys.
  int size() const { return int(entries_.size()); }

 private:
  struct Entry {
    QByteArrayView key;
    QByteArrayView file;
  };
  std::vector<Entry> entries_;  // sorted by key, one per key
};

}  // namespace lunavex
