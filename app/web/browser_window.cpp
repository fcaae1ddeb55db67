/*
 * Builds the shared browser form from the generated UI and installs a GuardedWebPage on the view.
 * It ties the loading, hovering and printing signals to the progress bar and status bar, and sends
 * toolbar clicks, by index, to OnToolbarButtonClicked. A subclass calls SetCommands to fill the
 * toolbar and then ShowFirstPage; a button is matched back to its command by its text. AskAndPrint
 * and PrintPageOn share printer_, which is set while a print runs and cleared when it finishes, so
 * only one print runs at a time.
 */
#include "app/web/browser_window.h"

#include <QAction>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineView>

#include "app/web/guarded_web_page.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/form_names.h"
#include "app/widgets/window_opener.h"
#include "ui_browser_window.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so the web_resources registration lives in
// this file-level function and the constructor calls it.
static void InitBrowserPictures() { Q_INIT_RESOURCE(web_resources); }

namespace lunavex {

BrowserWindow::BrowserWindow(const QString& caption, QWidget* parent)
    : QWidget(parent, OwnedWindowFlags(parent)), ui_(std::make_unique<Ui::BrowserWindow>()) {
  // Registers the ":/web/..." pictures before any command or form refers to them.
  InitBrowserPictures();
  ui_->setupUi(this);
  ApplyFormNames(this);
  setWindowTitle(caption);
  move(50, 50);  // a form's place is not set by setupUi()
  // The page is parented to the view but deleted first in the destructor; it must exist before
  // BindPageSignals, which connects to page_.
  page_ = new GuardedWebPage(ui_->PageBrowser);
  ui_->PageBrowser->setPage(page_);
  BindPageSignals();
  // An action missing from the list gives index -1, which OnToolbarButtonClicked rejects.
  connect(ui_->BrowserToolbar, &QToolBar::actionTriggered, this,
          [this](QAction* action) { OnToolbarButtonClicked(int(ui_->BrowserToolbar->actions().indexOf(action))); });
  AnchorControl(ui_->PageBrowser, anchors::kFill);
  AnchorControl(ui_->PageStatusBar, anchors::kMoveWithBottomStretchRight);
}

BrowserWindow::~BrowserWindow() {
  // The page goes before the view that shows it.
  delete page_;
  page_ = nullptr;
}

void BrowserWindow::BindPageSignals() {
  QProgressBar* progress = ui_->LoadProgress;
  QStatusBar* status = ui_->PageStatusBar;
  QWebEngineView* browser = ui_->PageBrowser;
  // This message has no timeout, so it stays until loadFinished replaces it.
  connect(browser, &QWebEngineView::loadStarted, this, [progress, status] {
    progress->setValue(0);
    status->showMessage(QStringLiteral("正在打开网页..."));
  });
  connect(browser, &QWebEngineView::loadProgress, progress, &QProgressBar::setValue);
  // A failed load sets the bar back to 0 and keeps its message; a successful one shows "完成" for
  // 3000 ms.
  connect(browser, &QWebEngineView::loadFinished, this, [progress, status](bool ok) {
    progress->setValue(ok ? 100 : 0);
    if (ok) {
      status->showMessage(QStringLiteral("完成"), 3000);
    } else {
      status->showMessage(QStringLiteral("网页无法打开"));
    }
  });
  // An empty link means the pointer left a link; clearing also removes any loading message still
  // shown.
  connect(page_, &QWebEnginePage::linkHovered, this, [status](const QString& link) {
    if (link.isEmpty()) {
      status->clearMessage();
    } else {
      status->showMessage(link);
    }
  });
  // A page's own print command goes the same way as the toolbar's.
  connect(browser, &QWebEngineView::printRequested, this, &BrowserWindow::AskAndPrint);
  // Printing runs asynchronously, so printer_ is kept until here; releasing it lets the next
  // AskAndPrint or PrintPageOn start.
  connect(browser, &QWebEngineView::printFinished, this, [this, status](bool ok) {
    printer_.reset();
    status->showMessage(ok ? QStringLiteral("打印完毕") : QStringLiteral("打印失败"), 5000);
    emit PagePrinted(ok);
  });
}

// Replaces all buttons and commands together, since a click is matched back only by text; with two
// commands of equal text, only the first ever runs.
void BrowserWindow::SetCommands(QList<BrowserCommand> commands) {
  commands_ = std::move(commands);
  ui_->BrowserToolbar->clear();
  for (const BrowserCommand& command : commands_) {
    ui_->BrowserToolbar->addAction(QIcon(command.Picture), command.Text);
  }
}

// With the dictionary window's commands, index 3 has the text "后退", so the loop finds BackCommand
// and the view goes back.
void BrowserWindow::OnToolbarButtonClicked(int index) {
  const QList<QAction*> buttons = ui_->BrowserToolbar->actions();
  if (index < 0 || index >= buttons.size()) return;
  const QString text = buttons[index]->text();
  for (const BrowserCommand& command : commands_) {
    if (command.Text == text) {
      command.Act();
      return;
    }
  }
}

BrowserCommand BrowserWindow::BackCommand() {
  return {QStringLiteral("后退"), QStringLiteral(":/web/web_back.png"), [this] { ui_->PageBrowser->back(); }};
}

BrowserCommand BrowserWindow::ForwardCommand() {
  return {QStringLiteral("前进"), QStringLiteral(":/web/web_forward.png"), [this] { ui_->PageBrowser->forward(); }};
}

BrowserCommand BrowserWindow::PrintCommand(const QString& text) {
  return {text, QStringLiteral(":/web/web_print.png"), [this] { AskAndPrint(); }};
}

BrowserCommand BrowserWindow::CloseCommand() {
  return {QStringLiteral("关闭"), QStringLiteral(":/web/web_close.png"), [this] { close(); }};
}

void BrowserWindow::ShowAddress(const QString& address, LocalPages local) {
  // Percent escapes (the GBK bytes of a query) stay as they are.
  QUrl url = PageAddress(address);
  // A local path under LocalPages::Refused is emptied here and ends as about:blank.
  if (url.isLocalFile() && local == LocalPages::Refused) url.clear();
  // Set on every call, so a file allowed earlier stops being allowed once another address is
  // shown.
  page_->SetAllowedLocalFile(url.isLocalFile() ? url : QUrl());
  // about:blank passes MayNavigate, which holds back only file and qrc addresses.
  ui_->PageBrowser->setUrl(url.isValid() && !url.isEmpty() ? url : QUrl(QStringLiteral("about:blank")));
}

void BrowserWindow::ShowFirstPage(const QString& address, LocalPages local) {
  ShowAddress(address, local);
  // Maximised after the navigation has started.
  setWindowState(windowState() | Qt::WindowMaximized);
}

void BrowserWindow::AskAndPrint() {
  if (printer_) return;  // the page is being printed
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // On the heap: the window may go while the dialog waits.
  QPointer<BrowserWindow> alive(this);
  // exec() runs a nested event loop; if the window goes meanwhile it takes its child dialog, and
  // the QPointer turns null so the delete below does nothing.
  QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), this);
  dialog->setWindowTitle(QStringLiteral("打印本页"));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  delete dialog;
  // If the window has gone or the dialog was cancelled, the printer is freed on return.
  if (!accepted || !alive) return;
  PrintPageOn(std::move(printer));
}

bool BrowserWindow::PrintPageOn(std::unique_ptr<QPrinter> printer) {
  // False for a null printer as well as during a print under way.
  if (printer_ || !printer) return false;
  printer_ = std::move(printer);
  ui_->PageStatusBar->showMessage(QStringLiteral("正在打印..."));
  ui_->PageBrowser->print(printer_.get());
  return true;
}

QWebEngineView* BrowserWindow::Browser() const { return ui_->PageBrowser; }

QStatusBar* BrowserWindow::Status() const { return ui_->PageStatusBar; }

}  // namespace lunavex
