#pragma once
// Pinyin of one GB2312 hanzi: toneless, lower case, u for u-umlaut (lu, nu, lue).
// Only the first character of the text counts. "" for anything that is not a
// GB2312 hanzi, for an unknown character or a reading that does not exist.
#include <QString>

namespace lunavex::pinyin {

QString GetPinyin(const QString& text, int reading);
// zh ch sh b p m f d t n l g k h j q x r z c s y w, or "" for a zero initial.
QString GetPinyinInitial(const QString& text, int reading);
// The syllable after its initial (the whole syllable for a zero initial).
QString GetPinyinFinal(const QString& text, int reading);

}  // namespace lunavex::pinyin
