#pragma once
// Opening the card window with a poem and its acrostic mode.
#include <QString>

class QWidget;

namespace lunavex {

class CardWindow;

// Sets CardPoemText (lines joined by CRLF; "" for none) and CardModeText
// ("" for none) and opens CardWindow non-modally, owned by owner. A card
// window that is already open is brought to the front and shows the handed
// poem (when not empty) with its mode. Returns the window; nullptr, after
// telling the user, when DataFolder is not an absolute path.
CardWindow* OpenCardWindow(QWidget* owner, const QString& poemText, const QString& modeText);

// The card action of a poem the user picked (a result row, the chosen
// lines): hands poemText and modeText over all the same, but opens the card
// window, as OpenCardWindow does, only when there is a poem. nullptr when
// no window opened.
CardWindow* OpenCardWindowOnPoem(QWidget* owner, const QString& poemText, const QString& modeText);

}  // namespace lunavex
