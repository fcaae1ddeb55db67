/*
 * Compares version strings by their leading ASCII decimal number, "digits[.digits]", read as a
 * double.
 */
#include "update/version.h"

namespace lunavex {

double VersionNumber(const QString& text) {
  qsizetype end = 0;
  while (end < text.size() && text[end].isDigit() && text[end].unicode() < 128) ++end;
  if (end == 0) return 0.0;
  // Example: "2.10b" stops at "b" and reads 2.1, which is below "2.9"; "v2" reads 0.0.
  if (end < text.size() && text[end] == u'.') {
    ++end;
    while (end < text.size() && text[end].unicode() < 128 && text[end].isDigit()) ++end;
  }
  bool ok = false;
  const double value = text.left(end).toDouble(&ok);
  return ok ? value : 0.0;
}

bool IsNewerVersion(const QString& latest, const QString& current) {
  return VersionNumber(latest) - VersionNumber(current) > 0.0000001;
}

bool IsForcedVersion(const QString& forcedList, const QString& current) {
  return forcedList.contains(u'/' + current + u'/');
}

}  // namespace lunavex
