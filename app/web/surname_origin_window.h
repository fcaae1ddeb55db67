#pragma once
// The surname-origin window: a browser on the surname pages of the content
// server, with their index page and a search by surname.
#include "app/web/browser_window.h"

namespace lunavex {

class SurnameOriginWindow : public BrowserWindow {
  Q_OBJECT

 public:
  // The created handler: the index of all surnames shown, the window
  // maximised.
  explicit SurnameOriginWindow(QWidget* parent = nullptr);

 private:
  void SearchSurname();
};

}  // namespace lunavex
