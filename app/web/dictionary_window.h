#pragma once
// The dictionary window: a browser on the dictionary pages of the content
// server, with its two index pages and a search by character.
#include "app/web/browser_window.h"

namespace lunavex {

class DictionaryWindow : public BrowserWindow {
  Q_OBJECT

 public:
  // The created handler: the index by pinyin shown, the window maximised.
  explicit DictionaryWindow(QWidget* parent = nullptr);

 private:
  void SearchCharacter();
};

}  // namespace lunavex
