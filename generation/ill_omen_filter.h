#pragma once
// Characters of ill omen replaced by harmless ones of like sound, and seven
// full-width signs replaced by 未. The length of a text never changes.
#include <QString>

namespace lunavex {

QString FilterIllOmenedCharacters(const QString& text);

}  // namespace lunavex
