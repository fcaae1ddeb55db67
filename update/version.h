#pragma once
// Comparing version texts and reading the forced-update list.
#include <QString>

namespace lunavex {

// The leading decimal number of text ("10.01abc" gives 10.01); 0 for a text
// that does not start with a digit ("V10.5", "", ".5").
double VersionNumber(const QString& text);

// True when latest is more than 1e-7 above current, both read as numbers.
bool IsNewerVersion(const QString& latest, const QString& current);

// True when forcedList holds "/" + current + "/" (an exact substring).
bool IsForcedVersion(const QString& forcedList, const QString& current);

}  // namespace lunavex
