#pragma once
// What a smart-random run needs of the main window (see GenerationHost).
#include <QList>
#include <QString>

#include "generation/generation_host.h"

namespace lunavex {

// One row of PoemList.
struct SmartRandomRow {
  QString Number;     // column 0: the list's row count right after the row was appended
  QString Poem;       // column 1: each line followed by one blank
  QString RhymeText;  // column 2: "十八韵之" + the first line's rhyme class
  QString Action;     // column 3: "双击制作贺卡"
  int ImageIndex = 32;

  bool operator==(const SmartRandomRow&) const = default;
};

// The first phase's calls, and those of the selection.
class SmartRandomHost : public virtual GenerationHost {
 public:
  virtual void SetRhymeChecked(bool checked) = 0;
  // PoemList: append rows at the end, in order.
  virtual void AppendPoemRows(const QList<SmartRandomRow>& rows) = 0;
  // RunBanner with SmartRandomBanner in it.
  virtual void ShowRunBanner(bool visible) = 0;
};

}  // namespace lunavex
