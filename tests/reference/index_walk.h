#pragma once
// The plain search the indexes must agree with: the bytes of key searched
// from the start of the GBK text, a match starting only on the first byte of
// a character, compared exactly; the answer is what follows the match up to
// the line end.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>

#include <optional>

#include "platform/gbk.h"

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
    i += uchar(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
  }
  return std::nullopt;
}

// For every text E that can be matched within one line, what the plain
// search of prefix + E + "|" answers: each start of a character is tried in
// turn with each later "|" of its line, and the first match of a text
// counts. Texts without CRLF match nowhere else.
inline QHash<QByteArray, QByteArray> EveryFirstAnswer(QByteArrayView text, QByteArrayView prefix) {
  QHash<QByteArray, QByteArray> answers;
  qsizetype line = 0;
  while (line < text.size()) {
    qsizetype end = text.indexOf(QByteArrayView("\r\n"), line);
    if (end < 0) end = text.size();
    for (qsizetype at = line; at < end; at += uchar(text[at]) >= 0x80 && at + 1 < text.size() ? 2 : 1) {
      if (!text.sliced(at).startsWith(prefix)) continue;
      const qsizetype from = at + prefix.size();
      for (qsizetype bar = from; bar < end; ++bar) {
        if (text[bar] != '|') continue;
        const QByteArray typed = text.sliced(from, bar - from).toByteArray();
        if (!answers.contains(typed)) answers.insert(typed, text.sliced(bar + 1, end - bar - 1).toByteArray());
      }
    }
    line = end + 2;
  }
  return answers;
}

// The texts of EveryFirstAnswer that can be typed (not empty, and GBK that
// the program's codec turns back into the same bytes), with their answers.
struct TypedAnswer {
  QByteArray bytes;
  QString text;
  QByteArray answer;
};
inline QList<TypedAnswer> EveryTypedFirstAnswer(QByteArrayView text, QByteArrayView prefix) {
  QList<TypedAnswer> typed;
  const QHash<QByteArray, QByteArray> answers = EveryFirstAnswer(text, prefix);
  for (auto it = answers.begin(); it != answers.end(); ++it) {
    bool ok = false;
    const QString decoded = lunavex::gbk::Decode(it.key(), &ok);
    if (!it.key().isEmpty() && ok && lunavex::gbk::Encode(decoded) == it.key())
      typed.append({it.key(), decoded, it.value()});
  }
  return typed;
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
