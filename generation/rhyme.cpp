#include "generation/rhyme.h"

#include "platform/pinyin.h"

namespace lunavex {

namespace {

struct FinalsClass {
  int rhymeClass;
  const char16_t* finals;
};

// Searched in this order; every final is enclosed in "|".
constexpr FinalsClass kFinalsClasses[] = {
    {1, u"|a|ua|ia|"},      {2, u"|o|uo|"},           {3, u"|e|"},        {4, u"|ie|ue|"},
    {6, u"|er|"},           {8, u"|ei|ui|"},          {9, u"|ai|uai|"},   {10, u"|u|"},
    {11, u"|v|"},           {12, u"|ou|iu|"},         {13, u"|ao|iao|"},  {14, u"|an|ian|uan|"},
    {15, u"|en|in|un|vn|"}, {16, u"|ang|uang|iang|"}, {17, u"|eng|ing|"}, {18, u"|ong|iong|"},
};

// The final "i" is divided by its initial.
constexpr char16_t kInitialsOfClass5[] = u"|zh|ch|sh|z|c|s|r|";
constexpr char16_t kInitialsOfClass7[] = u"|b|p|m|f|d|t|n|l|j|q|x|y|";

QString Enclosed(const QString& s) { return QStringLiteral("|") + s + QStringLiteral("|"); }

}  // namespace

int GetRhymeClass(const QString& text) {
  QString final = pinyin::GetPinyinFinal(text, 1);
  // "ye" is y + ie (夜 rhymes with 月 and 谢), not the e of 歌.
  if (final == u"e" && pinyin::GetPinyinInitial(text, 1) == u"y") final = QStringLiteral("ie");

  const QString needle = Enclosed(final);
  for (const FinalsClass& entry : kFinalsClasses) {
    if (QStringView(entry.finals).contains(needle)) return entry.rhymeClass;
  }
  if (final == u"i") {
    const QString initial = Enclosed(pinyin::GetPinyinInitial(text, 1));
    if (QStringView(kInitialsOfClass5).contains(initial)) return 5;
    if (QStringView(kInitialsOfClass7).contains(initial)) return 7;
  }
  return 0;
}

}  // namespace lunavex
