#pragma once
// Helpers of the card window tests: a fresh settings file and data folder,
// the card window's controls by their form names, waiting for a drawing.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/cards/card_canvas.h"
#include "app/cards/card_drop_point.h"
#include "app/cards/card_window.h"
#include "app/main_window_fixture.h"
#include "common/modal_answers.h"
#include "common/scratch.h"
#include "core/globals.h"

namespace testing_support {

// Settings and data folder of their own; the hand-over texts set; no drop
// point of an earlier card.
inline void FreshCardState(const QString& poem = {}, const QString& mode = {},
                           const QList<std::pair<QString, QString>>& settings = {}) {
  FreshSettings(settings);
  lunavex::CardTextOffset() = QPoint();
  lunavex::Globals().DataFolder = NewScratchFolder("data") + "/";
  lunavex::Globals().CardPoemText = poem;
  lunavex::Globals().CardModeText = mode;
}

template <class W>
W* Control(QWidget* window, const char16_t* formName) {
  return window->findChild<W*>(QString::fromUtf16(formName));
}

inline QComboBox* ModeList(QWidget* w) { return Control<QComboBox>(w, u"组合框1"); }
inline QPlainTextEdit* PoemBox(QWidget* w) { return Control<QPlainTextEdit>(w, u"编辑框1"); }
inline lunavex::CardCanvas* CanvasOf(QWidget* w) { return Control<lunavex::CardCanvas>(w, u"画板1"); }

// Counts the drawings that arrive on a card window's canvas.
class Drawings {
 public:
  explicit Drawings(lunavex::CardWindow* window) {
    QObject::connect(window, &lunavex::CardWindow::CardDrawn, &scope_, [this] { ++count_; });
  }
  int Count() const { return count_; }
  // Waits until there are more than seen drawings.
  bool WaitBeyond(int seen) {
    return WaitFor([&] { return count_ > seen; });
  }

 private:
  QObject scope_;
  int count_ = 0;
};

// The user picks item index of a list.
inline void Pick(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

}  // namespace testing_support
