/*
 * Cuts a text at the first occurrence of a separator, ASCII letters matching without case;
 * TextAfter works from the length TextBefore returns.
 */
#include "platform/text_helpers.h"

#include "platform/gbk.h"

namespace lunavex {

namespace {

// 0-based index of the first occurrence, or -1.
qsizetype FindFirst(const QString& text, const QString& separator) {
  if (separator.isEmpty()) return text.isEmpty() ? -1 : 0;
  return gbk::AsciiLower(text).indexOf(gbk::AsciiLower(separator));
}

}  // namespace

QString TextBefore(const QString& text, const QString& separator) {
  const qsizetype at = FindFirst(text, separator);
  return at <= 0 ? QString() : text.left(at);
}

QString TextAfter(const QString& text, const QString& separator) {
  // Example: "a.htm|b.htm" with "|" keeps 11 - 5 - 1 = 5 characters, giving "b.htm".
  const qsizetype keep = text.size() - TextBefore(text, separator).size() - separator.size();
  return keep <= 0 ? QString() : text.right(keep);
}

}  // namespace lunavex
