#include "reference/line_index.h"

#include <cstring>

#include "reference/gbk_walk.h"

namespace lunavex::reference {

LineIndex::LineIndex(QByteArrayView text, QByteArrayView prefix)
    : text_(text), prefix_(prefix.toByteArray()), starts_(std::size_t(text.size()), false) {
  for (qsizetype at = 0; at < text.size(); at += IsLeadByte(text[at]) ? 2 : 1) {
    starts_[std::size_t(at)] = true;
  }
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (text[at] != '|') continue;
    bars_.push_back(at);
    if (at > 0) barsAfter_[uchar(text[at - 1])].push_back(at);
  }
}

std::optional<QByteArrayView> LineIndex::Find(QByteArrayView key) const {
  const QByteArray wanted = prefix_ + key.toByteArray() + '|';
  // Every match ends on a "|" byte of the text, after the byte that stands
  // before "|" in what is wanted: trying those in order finds the first.
  const std::vector<qsizetype>& bars = wanted.size() == 1 ? bars_ : barsAfter_[uchar(wanted[wanted.size() - 2])];
  for (const qsizetype bar : bars) {
    const qsizetype at = bar + 1 - wanted.size();
    if (at < 0 || !starts_[std::size_t(at)]) continue;
    if (std::memcmp(text_.data() + at, wanted.constData(), std::size_t(wanted.size())) != 0) continue;
    const qsizetype from = bar + 1;
    qsizetype end = text_.indexOf(QByteArrayView("\r\n"), from);
    if (end < 0) end = text_.size();
    return text_.sliced(from, end - from);
  }
  return std::nullopt;
}

}  // namespace lunavex::reference
