#include "case_names.h"

#include <QList>

#include "platform/pinyin.h"

namespace testing_support {

std::string CaseName(size_t index, const QString& key) {
  std::string name = std::to_string(index);
  bool word = false;  // inside a run of ASCII letters and digits
  for (const char32_t c : key.toUcs4()) {
    const QString character = QString::fromUcs4(&c, 1);
    if (c < 0x80 && QChar::isLetterOrNumber(c)) {
      if (!word) name += '_';
      name += char(c);
      word = true;
      continue;
    }
    word = false;
    if (c < 0x80) continue;  // ASCII blanks and marks only break a word
    const QString spelled = lunavex::pinyin::GetPinyin(character, 1);
    if (!spelled.isEmpty()) {
      name += '_' + spelled.toStdString();
    } else if (c != 0x3000) {  // the wide blank only breaks a word
      name += "_U" + QString::number(uint(c), 16).toUpper().toStdString();
    }
  }
  return name;
}

}  // namespace testing_support
