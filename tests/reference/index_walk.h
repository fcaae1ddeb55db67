#pragma once
// The plain search the indexes must agree with: the bytes of key searched
// from the start of the GBK text, a match starting only on the first byte of
// a character, compared exactly; the answer is what follows the match up to
// the line end.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace testing_support {

inline std::optional<QByteArray> WalkFind(QByteArrayView text, QByteArrayView key, bool ignore_case = false) {
  auto same = [&](qsizetype at) {
    if (at + key.size() > text.size()) return false;
    for (qsizetype j = 0; j < key.size(); ++j) {
      char a = text[at + j], b = key[j];
      if (ignore_case && a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
      if (ignore_case && b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
      if (a != b) return false;
    }
    return true;
  };
  qsizetype i = 0;
  while (i < text.size()) {
    if (same(i)) {
      const qsizetype start = i + key.size();
      qsizetype end = text.indexOf(QByteArrayView("\r\n"), start);
      if (end < 0) end = text.size();
      return text.sliced(start, end - start).toByteArray();
    }
    i += uchar(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
  }
  return std::nullopt;
}

// The lines of a CRLF text (the empty piece after the last CRLF left out).
inline QList<QByteArray> CrlfLines(QByteArrayView text) {
  QList<QByteArray> lines = text.toByteArray().split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  return lines;
}

}  // namespace testing_support
