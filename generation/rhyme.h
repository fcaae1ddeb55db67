#pragma once
// Rhyme classes of the eighteen rhymes (十八韵) from a character's pinyin final.
#include <QString>

namespace lunavex {

// The class 1..18 of the first character of text, or 0 for no class (a
// character without pinyin, or a final in no class). Class 11 never occurs:
// the pinyin service writes ü as u.
int GetRhymeClass(const QString& text);

}  // namespace lunavex
