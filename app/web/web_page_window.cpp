#include "app/web/web_page_window.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineView>

#include "app/widgets/anchoring.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "app/web/guarded_web_page.h"

static void InitWebResources() { Q_INIT_RESOURCE(web_resources); }

namespace lunavex {
namespace {

const QString kFormCaption = QStringLiteral("历史上的今天");

// The form's client area.
constexpr int kClientWidth = 630;
constexpr int kClientHeight = 526;

}  // namespace

WebPageWindow::WebPageWindow(QWidget* parent) : QWidget(parent, OwnedWindowFlags(parent)) {
  InitWebResources();
  setObjectName(QStringLiteral("WebPageWindow"));
  setWindowTitle(kFormCaption);
  BuildForm();
  BindHandlers();

  // The created handler.
  const ProgramGlobals& g = Globals();
  if (!g.WebPageTitle.isEmpty()) setWindowTitle(g.WebPageTitle);
  AnchorControlPreset(WebPageBrowser, 1);
  AnchorControl(PageStatusBar, 1, 0, 1, 0);  // a status bar keeps to the bottom edge
  LoadAddress(g.WebPageUrl);
  setWindowState(windowState() | Qt::WindowMaximized);
}

WebPageWindow::~WebPageWindow() {
  // The page goes before the view that shows it.
  delete page_;
  page_ = nullptr;
}

void WebPageWindow::BuildForm() {
  resize(kClientWidth, kClientHeight);
  move(50, 50);

  WebPageToolbar = new QToolBar(this);
  WebPageToolbar->setObjectName(QStringLiteral("工具条1"));
  WebPageToolbar->setGeometry(0, 1, 1500, 30);
  WebPageToolbar->setIconSize(QSize(24, 24));
  WebPageToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const struct {
    const char* picture;
    QString text;
  } buttons[] = {
      {"web_home.png", QStringLiteral("返回首页")}, {"web_back.png", QStringLiteral("后退")},
      {"web_forward.png", QStringLiteral("前进")},  {"web_print.png", QStringLiteral("打印本页")},
      {"web_close.png", QStringLiteral("关闭")},
  };
  for (const auto& button : buttons) {
    WebPageToolbar->addAction(QIcon(QStringLiteral(":/web/") + QLatin1String(button.picture)), button.text);
  }

  LoadProgress = new QProgressBar(this);
  LoadProgress->setObjectName(QStringLiteral("进度条1"));
  LoadProgress->setGeometry(-3, 34, 1500, 2);
  LoadProgress->setRange(0, 100);
  LoadProgress->setValue(0);
  LoadProgress->setTextVisible(false);

  WebPageBrowser = new QWebEngineView(this);
  WebPageBrowser->setObjectName(QStringLiteral("超文本浏览框1"));
  page_ = new GuardedWebPage(WebPageBrowser);
  WebPageBrowser->setPage(page_);
  WebPageBrowser->setGeometry(2, 35, 624, 464);

  PageStatusBar = new QStatusBar(this);
  PageStatusBar->setObjectName(QStringLiteral("状态条1"));
  PageStatusBar->setGeometry(0, 504, 630, 22);
  PageStatusBar->setSizeGripEnabled(false);
}

void WebPageWindow::BindHandlers() {
  connect(WebPageToolbar, &QToolBar::actionTriggered, this, [this](QAction* action) {
    OnToolbarButtonClicked(WebPageToolbar->actions().indexOf(action));
  });
  // The thin bar and the status bar follow the loading and the hovered link.
  connect(WebPageBrowser, &QWebEngineView::loadStarted, this, [this] {
    LoadProgress->setValue(0);
    PageStatusBar->showMessage(QStringLiteral("正在打开网页..."));
  });
  connect(WebPageBrowser, &QWebEngineView::loadProgress, LoadProgress, &QProgressBar::setValue);
  connect(WebPageBrowser, &QWebEngineView::loadFinished, this, [this](bool ok) {
    LoadProgress->setValue(ok ? 100 : 0);
    if (ok) {
      PageStatusBar->showMessage(QStringLiteral("完成"), 3000);
    } else {
      PageStatusBar->showMessage(QStringLiteral("网页无法打开"));
    }
  });
  connect(page_, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
    if (link.isEmpty()) {
      PageStatusBar->clearMessage();
    } else {
      PageStatusBar->showMessage(link);
    }
  });
  // A page's own print command goes the same way as the toolbar's.
  connect(WebPageBrowser, &QWebEngineView::printRequested, this, &WebPageWindow::AskAndPrint);
  connect(WebPageBrowser, &QWebEngineView::printFinished, this, [this](bool ok) {
    printer_.reset();
    PageStatusBar->showMessage(ok ? QStringLiteral("打印完毕") : QStringLiteral("打印失败"), 5000);
    emit PagePrinted(ok);
  });
}

void WebPageWindow::LoadAddress(const QString& address) {
  const QUrl url = PageAddress(address);
  page_->SetAllowedLocalFile(url.isLocalFile() ? url : QUrl());
  WebPageBrowser->setUrl(url.isEmpty() ? QUrl(QStringLiteral("about:blank")) : url);
}

void WebPageWindow::ShowHandedPage() {
  const ProgramGlobals& g = Globals();
  setWindowTitle(g.WebPageTitle.isEmpty() ? kFormCaption : g.WebPageTitle);
  LoadAddress(g.WebPageUrl);
}

void WebPageWindow::OnToolbarButtonClicked(int index) {
  const QList<QAction*> buttons = WebPageToolbar->actions();
  if (index < 0 || index >= buttons.size()) return;
  const QString text = buttons[index]->text();
  if (text == QStringLiteral("关闭")) {
    close();
  } else if (text == QStringLiteral("后退")) {
    WebPageBrowser->back();
  } else if (text == QStringLiteral("前进")) {
    WebPageBrowser->forward();
  } else if (text == QStringLiteral("打印本页")) {
    AskAndPrint();
  } else if (text == QStringLiteral("返回首页")) {
    LoadAddress(Globals().WebPageUrl);
  }
}

void WebPageWindow::AskAndPrint() {
  if (printer_) return;  // the page is being printed
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), this);
  dialog.setWindowTitle(QStringLiteral("打印本页"));
  if (dialog.exec() != QDialog::Accepted) return;
  PrintPageOn(std::move(printer));
}

bool WebPageWindow::PrintPageOn(std::unique_ptr<QPrinter> printer) {
  if (printer_ || !printer) return false;
  printer_ = std::move(printer);
  PageStatusBar->showMessage(QStringLiteral("正在打印..."));
  WebPageBrowser->print(printer_.get());
  return true;
}

}  // namespace lunavex
