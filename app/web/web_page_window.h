#pragma once
// The general browser window: one address in a web view under the caption its
// opener chose, with a toolbar to go back and forward, print, return to the
// first page and close. The opener hands caption and address over through
// WebPageTitle and WebPageUrl (see web_page_opener.h).
#include <QWidget>

#include <memory>

class QPrinter;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QWebEngineView;

namespace lunavex {

class GuardedWebPage;

class WebPageWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: caption from WebPageTitle (the form caption
  // "历史上的今天" when it is empty), the web view anchored, WebPageUrl
  // loaded, the window maximised.
  explicit WebPageWindow(QWidget* parent = nullptr);
  ~WebPageWindow() override;

  // Takes the caption and address that WebPageTitle and WebPageUrl hold now:
  // an open window asked to open another page shows that page.
  void ShowHandedPage();

  // The toolbar handler: acts by the text of the button at index.
  void OnToolbarButtonClicked(int index);

  // Prints the current page on printer (kept until the printing is done);
  // PagePrinted tells the outcome. A second print while one runs is refused.
  bool PrintPageOn(std::unique_ptr<QPrinter> printer);

 signals:
  void PagePrinted(bool ok);

 private:
  void BuildForm();
  void BindHandlers();
  void AskAndPrint();
  void LoadAddress(const QString& address);

  QToolBar* WebPageToolbar = nullptr;   // "工具条1"
  QProgressBar* LoadProgress = nullptr; // "进度条1"
  QWebEngineView* WebPageBrowser = nullptr;  // "超文本浏览框1"
  QStatusBar* PageStatusBar = nullptr;  // "状态条1"
  GuardedWebPage* page_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace lunavex
