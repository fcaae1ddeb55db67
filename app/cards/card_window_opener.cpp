/*
 * Hands a poem and its mode to the program globals and opens or reuses the card window. An open
 * window shows a non-empty poem directly. A new window needs an absolute data folder; without one
 * the user is told and nothing opens.
 */
#include "app/cards/card_window_opener.h"

#include "app/cards/card_problems.h"
#include "app/cards/card_window.h"
#include "app/widgets/window_opener.h"
#include "cards/card_file_name.h"
#include "core/globals.h"

namespace lunavex {
namespace {

void HandOverCardPoem(const QString& poemText, const QString& modeText) {
  ProgramGlobals& globals = Globals();
  globals.CardPoemText = poemText;
  globals.CardModeText = modeText;
}

}  // namespace

CardWindow* OpenCardWindow(QWidget* owner, const QString& poemText, const QString& modeText) {
  HandOverCardPoem(poemText, modeText);
  const ProgramGlobals& globals = Globals();
  CardWindow* open = FindOpenWindow<CardWindow>();
  if (open && !poemText.isEmpty()) open->ShowHandedPoem(poemText, modeText);
  // The card's files go to the data folder only, never to the working folder.
  if (!open && !IsFullPath(globals.DataFolder)) {
    ReportCardProblem(owner, NoDataFolderText());
    return nullptr;
  }
  return OpenWindow<CardWindow>(owner, false, CardWindowInputs{poemText, modeText, globals.DataFolder});
}

CardWindow* OpenCardWindowOnPoem(QWidget* owner, const QString& poemText, const QString& modeText) {
  if (!poemText.isEmpty()) return OpenCardWindow(owner, poemText, modeText);
  // An empty poem still overwrites the handed poem and mode in the globals, without opening a
  // window.
  HandOverCardPoem(poemText, modeText);
  return nullptr;
}

}  // namespace lunavex
