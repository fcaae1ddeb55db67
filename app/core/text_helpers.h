#pragma once
// Cutting a text before or after the first occurrence of a separator.
// ASCII letters compare without case; the search works on whole characters.
#include <QString>

namespace lunavex {

QString TextBefore(const QString& text, const QString& separator);
QString TextAfter(const QString& text, const QString& separator);

}  // namespace lunavex
