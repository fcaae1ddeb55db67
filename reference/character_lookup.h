#pragma once
// One query of the character look-up window: checks the input, cuts it into
// characters and spaces and writes each character's attribute.
#include <QString>

namespace lunavex::reference {

// The look-up window's tabs, in tab order.
enum class LookupTab { FiveElement = 0, SimplifiedStrokes = 1, KangxiStrokes = 2, Pinyin = 3 };

struct LookupAnswer {
  enum class Status { Done, EmptyInput, TooLong };
  Status Outcome = Status::Done;
  QString Result;   // the result text (Done only)
  QString Message;  // the notice to show (EmptyInput, TooLong)
};

// The longest input in GBK bytes (line breaks counted as CRLF).
inline constexpr int kLookupInputLimit = 200;

// Answers the input box's text for one tab.
LookupAnswer RunCharacterLookup(LookupTab tab, const QString& input);

}  // namespace lunavex::reference
