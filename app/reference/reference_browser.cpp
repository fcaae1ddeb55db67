#include "app/reference/reference_browser.h"

#include <QAction>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

#include "app/web/guarded_web_page.h"

static void InitPictures() {
  Q_INIT_RESOURCE(web_resources);
  Q_INIT_RESOURCE(reference_browser);
}

namespace lunavex {

namespace {

// The form's client area (the 636 x 558 window without its frame).
constexpr int kClientWidth = 630;
constexpr int kClientHeight = 526;

// The printer of a running print, kept by the web view until it is done.
class PrintJob : public QObject {
 public:
  PrintJob(QWebEngineView* browser, std::unique_ptr<QPrinter> printer)
      : QObject(browser), printer_(std::move(printer)) {
    setObjectName(QStringLiteral("PrintJob"));
  }
  QPrinter* printer() const { return printer_.get(); }

 private:
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace

BrowserForm BuildBrowserForm(QWidget* window, const QString& caption, const QList<BrowserButton>& buttons,
                             std::function<void(int)> onButton) {
  window->setWindowTitle(caption);
  window->resize(kClientWidth, kClientHeight);
  window->move(50, 50);

  BrowserForm form;
  form.Toolbar = new QToolBar(window);
  form.Toolbar->setObjectName(QStringLiteral("工具条1"));
  form.Toolbar->setGeometry(0, 1, 1500, 30);
  form.Toolbar->setIconSize(QSize(20, 20));
  form.Toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  for (const BrowserButton& button : buttons) form.Toolbar->addAction(button.picture, button.text);
  QToolBar* toolbar = form.Toolbar;
  QObject::connect(toolbar, &QToolBar::actionTriggered, window,
                   [toolbar, onButton](QAction* action) { onButton(int(toolbar->actions().indexOf(action))); });

  form.Progress = new QProgressBar(window);
  form.Progress->setObjectName(QStringLiteral("进度条1"));
  form.Progress->setGeometry(-3, 34, 1500, 2);
  form.Progress->setRange(0, 100);
  form.Progress->setValue(0);
  form.Progress->setTextVisible(false);

  form.Browser = new QWebEngineView(window);
  form.Browser->setObjectName(QStringLiteral("超文本浏览框1"));
  form.Browser->setPage(new GuardedWebPage(form.Browser));
  form.Browser->setGeometry(2, 35, 624, 464);

  form.Status = new QStatusBar(window);
  form.Status->setObjectName(QStringLiteral("状态条1"));
  form.Status->setGeometry(0, 504, 630, 22);
  form.Status->setSizeGripEnabled(false);

  QProgressBar* progress = form.Progress;
  QStatusBar* status = form.Status;
  QWebEngineView* browser = form.Browser;
  QObject::connect(browser, &QWebEngineView::loadStarted, window, [progress, status] {
    progress->setValue(0);
    status->showMessage(QStringLiteral("正在打开网页..."));
  });
  QObject::connect(browser, &QWebEngineView::loadProgress, progress, &QProgressBar::setValue);
  QObject::connect(browser, &QWebEngineView::loadFinished, window, [progress, status](bool ok) {
    progress->setValue(ok ? 100 : 0);
    if (ok) {
      status->showMessage(QStringLiteral("完成"), 3000);
    } else {
      status->showMessage(QStringLiteral("网页无法打开"));
    }
  });
  QObject::connect(browser->page(), &QWebEnginePage::linkHovered, window, [status](const QString& link) {
    if (link.isEmpty()) {
      status->clearMessage();
    } else {
      status->showMessage(link);
    }
  });
  QObject::connect(browser, &QWebEngineView::printRequested, window,
                   [browser, status] { PrintCurrentPage(browser, status); });
  QObject::connect(browser, &QWebEngineView::printFinished, window, [browser, status](bool ok) {
    delete browser->findChild<PrintJob*>(QStringLiteral("PrintJob"), Qt::FindDirectChildrenOnly);
    status->showMessage(ok ? QStringLiteral("打印完毕") : QStringLiteral("打印失败"), 5000);
  });
  return form;
}

QString ButtonText(QToolBar* toolbar, int index) {
  const QList<QAction*> actions = toolbar->actions();
  return index >= 0 && index < actions.size() ? actions[index]->text() : QString();
}

void ShowAddress(QWebEngineView* browser, const QString& address) {
  // Percent escapes (the GBK bytes of a query) stay as they are.
  QUrl url = PageAddress(address);
  if (url.isLocalFile()) url.clear();  // these windows show web pages only
  browser->setUrl(url.isValid() && !url.isEmpty() ? url : QUrl(QStringLiteral("about:blank")));
}

void PrintCurrentPage(QWebEngineView* browser, QStatusBar* status) {
  if (browser->findChild<PrintJob*>(QStringLiteral("PrintJob"), Qt::FindDirectChildrenOnly)) return;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // On the heap: the window may go while the dialog waits.
  QPointer<QWebEngineView> alive(browser);
  QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), browser->window());
  dialog->setWindowTitle(QStringLiteral("打印本页"));
  const bool accepted = dialog->exec() == QDialog::Accepted;
  delete dialog;
  if (!accepted || !alive) return;
  PrintPageOn(browser, status, std::move(printer));
}

bool PrintPageOn(QWebEngineView* browser, QStatusBar* status, std::unique_ptr<QPrinter> printer) {
  if (!printer || browser->findChild<PrintJob*>(QStringLiteral("PrintJob"), Qt::FindDirectChildrenOnly)) {
    return false;
  }
  auto* job = new PrintJob(browser, std::move(printer));
  status->showMessage(QStringLiteral("正在打印..."));
  browser->print(job->printer());
  return true;
}

// The browser pictures are the web-page window's; the index and search
// pictures are the main toolbar's.
QIcon Picture(const char* name) {
  InitPictures();
  return QIcon(QLatin1String(name));
}

QIcon BackPicture() { return Picture(":/web/web_back.png"); }
QIcon ForwardPicture() { return Picture(":/web/web_forward.png"); }
QIcon PrintPicture() { return Picture(":/web/web_print.png"); }
QIcon ClosePicture() { return Picture(":/web/web_close.png"); }
QIcon HomePicture() { return Picture(":/web/web_home.png"); }
QIcon ListPicture() { return Picture(":/reference/pinyin_index.png"); }
QIcon TreePicture() { return Picture(":/reference/radical_index.png"); }
QIcon SearchPicture() { return Picture(":/reference/search.png"); }

}  // namespace lunavex
