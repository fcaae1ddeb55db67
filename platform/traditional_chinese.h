#pragma once
// Simplified-to-traditional Chinese conversion (OpenCC, configuration s2t;
// its library is loaded on the first conversion).
#include <QString>

namespace lunavex::traditional_chinese {

// The traditional form of the text. *ok is false when the converter cannot
// be loaded or fails; the text then comes back unchanged. Text without a
// traditional form comes back unchanged with *ok true. Window thread only.
QString ToTraditional(const QString& text, bool* ok = nullptr);

}  // namespace lunavex::traditional_chinese
