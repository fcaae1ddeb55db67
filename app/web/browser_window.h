#pragma once
// The form of the program's browser windows (the web-page, dictionary,
// surname-origin and history-of-the-day windows): a toolbar "工具条1" whose
// buttons act by their text, a thin progress bar "进度条1", the web view
// "超文本浏览框1" and a status bar "状态条1", on a 636 x 558 window at 50,50.
// The progress bar and the status bar follow the loading and hovered links.
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QStatusBar;
class QToolBar;
class QWebEngineView;

namespace Ui {
class BrowserWindow;
}

namespace lunavex {

class GuardedWebPage;

// One toolbar button: its text (which a click is looked up by), the
// resource path of its picture and what it does.
struct BrowserCommand {
  QString Text;
  QString Picture;
  std::function<void()> Act;
};

// Whether the view may show a local file: the handed one, or none.
enum class LocalPages { Refused, HandedFile };

class BrowserWindow : public QWidget {
  Q_OBJECT

 public:
  ~BrowserWindow() override;

  // The toolbar handler: looks the text of the button at index up in the
  // window's commands and runs the one with that exact text; a text without
  // a command does nothing.
  void OnToolbarButtonClicked(int index);

  // Prints the current page on printer (kept until the printing is done);
  // PagePrinted tells the outcome. False when a print is under way.
  bool PrintPageOn(std::unique_ptr<QPrinter> printer);
  bool IsPrinting() const { return printer_ != nullptr; }

 signals:
  void PagePrinted(bool ok);

 protected:
  // Builds the form under caption; the web view keeps its left and top
  // edges and stretches with the window, the status bar keeps to the bottom.
  BrowserWindow(const QString& caption, QWidget* parent);

  // Makes one toolbar button per command, in order.
  void SetCommands(QList<BrowserCommand> commands);

  // The commands every browser window has.
  BrowserCommand BackCommand();
  BrowserCommand ForwardCommand();
  BrowserCommand PrintCommand(const QString& text);
  BrowserCommand CloseCommand();

  // Writes the view's address, which starts the navigation. An http or https
  // address is shown; an absolute local path only under HandedFile, which
  // makes it the one local file the view may show; anything else shows an
  // empty page.
  void ShowAddress(const QString& address, LocalPages local = LocalPages::Refused);

  // The last steps of a created handler: the first page shown, the window
  // maximised.
  void ShowFirstPage(const QString& address, LocalPages local = LocalPages::Refused);

  // The print dialog, then the current page on the chosen printer. A second
  // request while one is printing is ignored.
  void AskAndPrint();

  QWebEngineView* Browser() const;
  QStatusBar* Status() const;

 private:
  void BindPageSignals();

  std::unique_ptr<Ui::BrowserWindow> ui_;
  GuardedWebPage* page_ = nullptr;
  QList<BrowserCommand> commands_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace lunavex
