#include "generation/acrostic_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text_helpers.h"
#include "platform/gbk.h"

namespace lunavex {

namespace {

// The number a text begins with (blanks, a sign, digits, a fraction), the
// fraction dropped toward zero; 0 when it begins with none.
int LeadingWholeNumber(const QString& text) {
  int i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  const int begin = i;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  const auto isDigit = [&](int k) { return k < text.size() && text[k] >= u'0' && text[k] <= u'9'; };
  while (isDigit(i)) ++i;
  if (i < text.size() && text[i] == u'.') {
    ++i;
    while (isDigit(i)) ++i;
  }
  bool ok = false;
  const double value = text.mid(begin, i - begin).toDouble(&ok);
  if (!ok) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::clamp(value, -kMax, kMax)));
}

// Title length limits from which a moving mode offers no rhyme.
constexpr int kRhymeLimitFive = 10;
constexpr int kRhymeLimitSeven = 14;

}  // namespace

int LineLengthOfKind(int poemKind) { return poemKind == 0 ? 5 : 7; }

QStringList AcrosticModeTexts(int lineLength) {
  static const char16_t* const kMoving[] = {u"字递增[顺序]", u"字递增[折回]", u"字递减[顺序]",
                                            u"字递减[折回]"};
  QStringList texts;
  for (int n = 1; n <= lineLength; ++n) {
    texts << QStringLiteral("每句第") + QString::number(n) + QStringLiteral("字");
  }
  for (const char16_t* tail : kMoving) {
    for (int n = 1; n <= lineLength; ++n) {
      texts << QStringLiteral("从第") + QString::number(n) + QString::fromUtf16(tail);
    }
  }
  return texts;
}

ModeTextParts ParseModeText(const QString& modeText) {
  ModeTextParts parts;
  if (modeText.contains(u"增")) {
    parts.Direction = 1;
  } else if (modeText.contains(u"减")) {
    parts.Direction = 2;
  }
  if (modeText.contains(u"顺序")) parts.WrapRule = 1;
  if (modeText.contains(u"折回")) parts.WrapRule = 2;
  const QString number =
      TextBefore(TextAfter(modeText, QStringLiteral("第")), QStringLiteral("字"));
  parts.StartPosition = std::max(1, LeadingWholeNumber(number));
  return parts;
}

AcrosticMode DecodeAcrosticModeText(const QString& title, const QString& modeText,
                                    bool fiveChecked) {
  const int k = gbk::ByteLength(title) / 2;
  const ModeTextParts parts = ParseModeText(modeText);

  AcrosticMode mode;
  mode.PoemKind = fiveChecked ? 0 : 1;
  mode.Direction = parts.Direction;
  mode.WrapRule = parts.WrapRule;
  const int lineLength = LineLengthOfKind(mode.PoemKind);
  mode.StartPosition = parts.StartPosition > lineLength ? 1 : parts.StartPosition;

  const int limit = fiveChecked ? kRhymeLimitFive : kRhymeLimitSeven;
  if (mode.StartPosition == lineLength && mode.Direction == 0) {
    mode.RhymeAllowed = 0;
  } else if (mode.Direction != 0 && k >= limit) {
    mode.RhymeAllowed = 0;
  } else {
    mode.RhymeAllowed = 1;
  }
  return mode;
}

PositionWalker::PositionWalker(int startPosition, int direction, int wrapRule,
                               UnwrappedMove unwrapped)
    : start_(std::max(1, startPosition)),
      direction_(direction),
      wrapRule_(wrapRule),
      unwrapped_(unwrapped) {}

PositionWalker::PositionWalker(const AcrosticMode& mode)
    : PositionWalker(mode.StartPosition, mode.Direction, mode.WrapRule) {}

int PositionWalker::Next(int lineLength) {
  if (!started_) {
    started_ = true;
    position_ = std::min(start_, lineLength);
  } else {
    position_ = Step(lineLength);
  }
  return position_;
}

int PositionWalker::Step(int n) {
  int p = position_;
  if (direction_ != 1 && direction_ != 2) return p;

  const int delta = direction_ == 1 ? 1 : -1;
  switch (wrapRule_) {
    case 1:
      p += delta;
      if (p < 1) p = n;
      if (p > n) p = 1;
      return p;
    case 2: {
      if (p == 1) turn_ = Turn::Forward;
      if (p >= n) turn_ = Turn::Back;
      // Until the first turn a bouncing mode keeps its own direction.
      if (direction_ == 1) {
        p += turn_ == Turn::Back ? -1 : 1;
      } else {
        p += turn_ == Turn::Forward ? 1 : -1;
      }
      return std::max(1, std::min(p, n));
    }
    default:
      return unwrapped_ == UnwrappedMove::Unbounded ? p + delta : p;
  }
}

QList<int> HiddenPositions(const AcrosticMode& mode, int lineCount) {
  const int lineLength = LineLengthOfKind(mode.PoemKind);
  PositionWalker walker(mode);
  QList<int> positions;
  positions.reserve(std::max(0, lineCount));
  for (int i = 0; i < lineCount; ++i) positions << walker.Next(lineLength);
  return positions;
}

}  // namespace lunavex
