#pragma once
// The form shared by the dictionary, surname-origin and history-of-the-day
// windows: a toolbar "工具条1" whose buttons act by their text, a thin
// progress bar "进度条1", the web view "超文本浏览框1" and a status bar
// "状态条1", on a 636 x 558 window at 50,50. The progress bar and the
// status bar follow the web view's loading and hovered links.
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QWebEngineView;
class QWidget;

namespace lunavex {

struct BrowserButton {
  QIcon picture;
  QString text;
};

struct BrowserForm {
  QToolBar* Toolbar = nullptr;
  QProgressBar* Progress = nullptr;
  QWebEngineView* Browser = nullptr;
  QStatusBar* Status = nullptr;
};

// Builds the form on window with the caption and the toolbar buttons in
// order. onButton gets the index of a clicked button.
BrowserForm BuildBrowserForm(QWidget* window, const QString& caption, const QList<BrowserButton>& buttons,
                             std::function<void(int)> onButton);

// The text of the toolbar button at index ("" when there is none).
QString ButtonText(QToolBar* toolbar, int index);

// Writes the web view's address, which starts the navigation. A text that is
// not an http or https address loads nothing but an empty page.
void ShowAddress(QWebEngineView* browser, const QString& address);

// Asks the current page to print itself: the print dialog, then the page on
// the chosen printer. A second request while one is printing is ignored.
void PrintCurrentPage(QWebEngineView* browser, QStatusBar* status);

// Prints the current page on printer, kept until the web view reports the
// end (QWebEngineView::printFinished). False when a print is under way.
bool PrintPageOn(QWebEngineView* browser, QStatusBar* status, std::unique_ptr<QPrinter> printer);

// Standard pictures of the shared buttons.
QIcon BackPicture();
QIcon ForwardPicture();
QIcon PrintPicture();
QIcon ClosePicture();
QIcon HomePicture();
QIcon ListPicture();
QIcon TreePicture();
QIcon SearchPicture();

}  // namespace lunavex
