#pragma once
// What the last custom-combination run leaves for the opener of its window,
// and the rhyme relaxation that carries from one opening of the window to
// the next (the window reads and writes it while it chooses).
// Window thread only: the run hands its values over in one call there.
#include <QString>

#include <memory>

namespace lunavex {

class CandidateFolderLock;

struct CustomCombinationState {
  // E of the last run: the number of lines and of candidate files.
  int CandidateFileCount = 0;
  // The cleaned title and the mode text the candidates were collected for.
  QString Title;
  QString ModeText;
  // Keeps the data folder's candidate files until the opener hands it to
  // the window, which lets it go once it has taken them.
  std::shared_ptr<CandidateFolderLock> FolderLock;
  // 1 while the rhyme filter is suspended after a short list.
  int RhymeFilterRelaxed = 0;
};

CustomCombinationState& CustomCombinationGlobals();

}  // namespace lunavex
