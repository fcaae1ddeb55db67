#include "reference/line_index.h"

#include <algorithm>

namespace lunavex {

namespace {
bool KeyLess(QByteArrayView a, QByteArrayView b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return uchar(x) < uchar(y); });
}
}  // namespace

LineIndex::LineIndex(QByteArrayView text, QByteArrayView prefix) {
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(QByteArrayView("\r\n"), start);
    if (end < 0) end = text.size();
    const QByteArrayView row = text.sliced(start, end - start);
    start = end + 2;
    if (!row.startsWith(prefix)) continue;
    const qsizetype bar = row.lastIndexOf('|');
    if (bar < prefix.size()) continue;
    entries_.push_back({row.sliced(prefix.size(), bar - prefix.size()), row.sliced(bar + 1)});
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return KeyLess(a.key, b.key); });
  // Equal keys stay in line order: keep the first of each run.
  auto same = [](const Entry& a, const Entry& b) { return a.key == b.key; };
  entries_.erase(std::unique(entries_.begin(), entries_.end(), same), entries_.end());
}

std::optional<QByteArrayView> LineIndex::Find(QByteArrayView key) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, QByteArrayView k) { return KeyLess(e.key, k); });
  if (it == entries_.end() || it->key != key) return std::nullopt;
  return it->file;
}

}  // namespace lunavex
