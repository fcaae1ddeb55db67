#pragma once
// Acrostic modes: the mode texts of the mode list, their decoding, and the
// position of the hidden title character from line to line.
#include <QList>
#include <QString>
#include <QStringList>

namespace lunavex {

// Lines of five characters (table "wuyan") or of seven ("qiyan").
enum class PoemKind { FiveCharacter, SevenCharacter };
// Where the hidden character goes from line to line: stays, forward (增),
// backward (减).
enum class MoveDirection { Stay, Forward, Backward };
// What a moving position does at the end of the line: nothing, wraps
// around (顺序), bounces back (折回).
enum class WrapRule { None, WrapAround, BounceBack };

// The decoded acrostic mode.
struct AcrosticMode {
  PoemKind Kind = PoemKind::FiveCharacter;
  int StartPosition = 1;  // 1-based position in the first line
  MoveDirection Direction = MoveDirection::Stay;
  bool RhymeAllowed = true;  // the rhyme option may be offered
  WrapRule Wrap = WrapRule::None;

  bool operator==(const AcrosticMode&) const = default;
};

// 5 or 7.
int LineLengthOfKind(PoemKind kind);

// The items of the mode list for lines of lineLength characters, five groups
// of lineLength items each: "每句第N字", then "从第N字递增[顺序]",
// "…递增[折回]", "…递减[顺序]", "…递减[折回]".
QStringList AcrosticModeTexts(int lineLength);

// What a mode text says by itself: the number between "第" and "字" (at least
// 1, no upper bound), the direction and the wrap rule.
struct ModeTextParts {
  int StartPosition = 1;
  MoveDirection Direction = MoveDirection::Stay;
  WrapRule Wrap = WrapRule::None;
};
ModeTextParts ParseModeText(const QString& modeText);

// The mode for a title, a mode text and the poem kind. A start position beyond the line becomes 1. The rhyme
// option is refused when the hidden character is the last one of every line,
// or when the mode moves and the title has 10 (five) or 14 (seven) or more
// characters, counted as GBK bytes / 2.
AcrosticMode DecodeAcrosticModeText(const QString& title, const QString& modeText, PoemKind kind);

// What a moving mode without a wrap rule does: the generators keep the
// position, the card drawing moves it without bound.
enum class UnwrappedMove { Stay, Unbounded };

// Positions of the hidden character, line by line. The first call of Next
// gives the first line's position; the turn word of the bouncing modes starts
// empty for every walker. lineLength is the length of the line the position is
// for; a position beyond it is bounded as the card drawing needs (for lines of
// the mode's own length nothing is ever bounded).
class PositionWalker {
 public:
  PositionWalker(int startPosition, MoveDirection direction, WrapRule wrap,
                 UnwrappedMove unwrapped = UnwrappedMove::Stay);
  explicit PositionWalker(const AcrosticMode& mode);

  int Next(int lineLength);

 private:
  enum class Turn { None, Forward, Back };  // "", "前进", "回来"

  int Step(int lineLength);

  int start_;
  MoveDirection direction_;
  WrapRule wrap_;
  UnwrappedMove unwrapped_;
  bool started_ = false;
  int position_ = 0;
  Turn turn_ = Turn::None;
};

// The positions of lineCount lines of the mode's own length.
QList<int> HiddenPositions(const AcrosticMode& mode, int lineCount);

}  // namespace lunavex
