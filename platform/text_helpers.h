#pragma once
// Cutting a text before or after the first occurrence of a separator.
// ASCII letters compare without case; the search works on whole characters,
// so a match never starts or ends inside a character.
#include <QString>

namespace lunavex {

// The text before the first occurrence; "" when the separator is absent or
// stands first. An empty separator counts as found at the start.
QString TextBefore(const QString& text, const QString& separator);
// The text after the first occurrence. When the separator is absent, the
// text without its first separator.size() characters ("" when nothing is
// left). An empty separator gives the whole text.
QString TextAfter(const QString& text, const QString& separator);

}  // namespace lunavex
