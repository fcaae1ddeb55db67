/*
 * Decodes an acrostic mode text into the character position of the hidden character in each line
 * of a poem. ParseModeText reads the direction, the wrap rule and the start position from words in
 * the text. DecodeAcrosticModeText restarts a start past the line at 1 and decides whether rhyme
 * is allowed. PositionWalker then yields one position per line. AcrosticModeTexts builds the mode
 * texts that the parser reads back.
 */
#include "generation/acrostic_mode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/gbk.h"
#include "platform/text_helpers.h"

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
  // An empty span or a lone sign fails to parse and gives 0; "3.9" gives 3 and "-2.5" gives -2.
  const double value = text.mid(begin, i - begin).toDouble(&ok);
  if (!ok) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  // Clamped before the cast because converting a double beyond int's range is undefined.
  return static_cast<int>(std::trunc(std::clamp(value, -kMax, kMax)));
}

// Title length limits from which a moving mode offers no rhyme.
constexpr int kRhymeLimitFive = 10;
constexpr int kRhymeLimitSeven = 14;

}  // namespace

int LineLengthOfKind(PoemKind kind) { return kind == PoemKind::FiveCharacter ? 5 : 7; }

QStringList AcrosticModeTexts(int lineLength) {
  // For lineLength 5 this yields 5 fixed-position texts, then 4 groups of 5 moving ones in
  // kMoving's order: 25 in all.
  static const char16_t* const kMoving[] = {u"字递增[顺序]", u"字递增[折回]", u"字递减[顺序]", u"字递减[折回]"};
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
    parts.Direction = MoveDirection::Forward;
  } else if (modeText.contains(u"减")) {
    parts.Direction = MoveDirection::Backward;
  }
  if (modeText.contains(u"顺序")) parts.Wrap = WrapRule::WrapAround;
  // A text holding both words ends as BounceBack, since that check comes last.
  if (modeText.contains(u"折回")) parts.Wrap = WrapRule::BounceBack;
  // The text between 第 and the following 字 is the start; max makes a missing, zero or negative
  // number 1.
  const QString number = TextBefore(TextAfter(modeText, QStringLiteral("第")), QStringLiteral("字"));
  parts.StartPosition = std::max(1, LeadingWholeNumber(number));
  return parts;
}

AcrosticMode DecodeAcrosticModeText(const QString& title, const QString& modeText, PoemKind kind) {
  // GBK byte length halved counts each two-byte character once: a four-character Chinese title
  // gives k = 4.
  const int k = gbk::ByteLength(title) / 2;
  const ModeTextParts parts = ParseModeText(modeText);

  AcrosticMode mode;
  mode.Kind = kind;
  mode.Direction = parts.Direction;
  mode.Wrap = parts.Wrap;
  const int lineLength = LineLengthOfKind(mode.Kind);
  // A start past the line, such as 6 in a five-character poem, restarts at 1 instead of being
  // clamped.
  mode.StartPosition = parts.StartPosition > lineLength ? 1 : parts.StartPosition;

  const int limit = kind == PoemKind::FiveCharacter ? kRhymeLimitFive : kRhymeLimitSeven;
  const bool moves = mode.Direction != MoveDirection::Stay;
  // Seven-character example: start 7 with Stay gives no rhyme, and so does any moving mode once
  // the title reaches 14 characters.
  mode.RhymeAllowed = !(mode.StartPosition == lineLength && !moves) && !(moves && k >= limit);
  return mode;
}

PositionWalker::PositionWalker(int startPosition, MoveDirection direction, WrapRule wrap, UnwrappedMove unwrapped)
    : start_(std::max(1, startPosition)), direction_(direction), wrap_(wrap), unwrapped_(unwrapped) {}

PositionWalker::PositionWalker(const AcrosticMode& mode)
    : PositionWalker(mode.StartPosition, mode.Direction, mode.Wrap) {}

int PositionWalker::Next(int lineLength) {
  if (!started_) {
    started_ = true;
    // The first position is the start, clamped to this line's length.
    position_ = std::min(start_, lineLength);
  } else {
    position_ = Step(lineLength);
  }
  return position_;
}

int PositionWalker::Step(int n) {
  int p = position_;
  if (direction_ == MoveDirection::Stay) return p;

  const bool forward = direction_ == MoveDirection::Forward;
  const int delta = forward ? 1 : -1;
  switch (wrap_) {
    case WrapRule::WrapAround:
      p += delta;
      if (p < 1) p = n;
      if (p > n) p = 1;
      return p;
    case WrapRule::BounceBack: {
      // turn_ remembers the last end reached. For n = 5, start 4, forward: 4, 5, 4, 3, 2, 1, 2.
      if (p == 1) turn_ = Turn::Forward;
      if (p >= n) turn_ = Turn::Back;
      // Until the first turn a bouncing mode keeps its own direction.
      if (forward) {
        p += turn_ == Turn::Back ? -1 : 1;
      } else {
        p += turn_ == Turn::Forward ? 1 : -1;
      }
      // Clamped so that a shorter line than the last one keeps the position in range.
      return std::max(1, std::min(p, n));
    }
    case WrapRule::None:
      break;
  }
  // Without a wrap rule the position holds unless Unbounded is given, which lets it run past
  // either end, to 0 or n + 1 and beyond.
  return unwrapped_ == UnwrappedMove::Unbounded ? p + delta : p;
}

QList<int> HiddenPositions(const AcrosticMode& mode, int lineCount) {
  const int lineLength = LineLengthOfKind(mode.Kind);
  PositionWalker walker(mode);
  QList<int> positions;
  positions.reserve(std::max(0, lineCount));
  // The walker is stepped once per line with the same length; a lineCount of zero or less gives an
  // empty list.
  for (int i = 0; i < lineCount; ++i) positions << walker.Next(lineLength);
  return positions;
}

}  // namespace lunavex
