#pragma once
// The surname-origin window: a browser on the surname pages of the content
// server, with their index page and a search by surname.
#include <QWidget>

class QProgressBar;
class QStatusBar;
class QToolBar;
class QWebEngineView;

namespace lunavex {

class SurnameOriginWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: the web view anchored, the index of all surnames shown,
  // the window maximised.
  explicit SurnameOriginWindow(QWidget* parent = nullptr);

  // The toolbar handler: acts by the text of the button at index.
  void OnToolbarButtonClicked(int index);

 private:
  void SearchSurname();

  QToolBar* SurnameToolbar = nullptr;      // "工具条1"
  QProgressBar* LoadProgress = nullptr;       // "进度条1"
  QWebEngineView* SurnameBrowser = nullptr;  // "超文本浏览框1"
  QStatusBar* PageStatusBar = nullptr;        // "状态条1"
};

}  // namespace lunavex
