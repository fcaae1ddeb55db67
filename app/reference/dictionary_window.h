#pragma once
// The dictionary window: a browser on the dictionary pages of the content
// server, with its two index pages and a search by character.
#include <QWidget>

class QProgressBar;
class QStatusBar;
class QToolBar;
class QWebEngineView;

namespace lunavex {

class DictionaryWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: the web view anchored, the index by pinyin shown,
  // the window maximised.
  explicit DictionaryWindow(QWidget* parent = nullptr);

  // The toolbar handler: acts by the text of the button at index.
  void OnToolbarButtonClicked(int index);

 private:
  void SearchCharacter();

  QToolBar* DictionaryToolbar = nullptr;      // "工具条1"
  QProgressBar* LoadProgress = nullptr;       // "进度条1"
  QWebEngineView* DictionaryBrowser = nullptr;  // "超文本浏览框1"
  QStatusBar* PageStatusBar = nullptr;        // "状态条1"
};

}  // namespace lunavex
