#include "app/cards/card_window_opener.h"

#include "app/cards/card_window.h"
#include "core/globals.h"
#include "app/widgets/window_opener.h"

namespace lunavex {

CardWindow* OpenCardWindow(QWidget* owner, const QString& poemText, const QString& modeText) {
  ProgramGlobals& g = Globals();
  g.CardPoemText = poemText;
  g.CardModeText = modeText;
  if (CardWindow* open = FindOpenWindow<CardWindow>()) {
    if (!poemText.isEmpty()) open->ShowHandedPoem();
  }
  return OpenWindow<CardWindow>(owner, false);
}

}  // namespace lunavex
