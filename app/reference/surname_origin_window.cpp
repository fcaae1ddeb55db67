#include "app/reference/surname_origin_window.h"

#include <QPointer>
#include <QStatusBar>
#include <QWebEngineView>

#include "app/reference/reference_browser.h"
#include "app/reference/search_prompt.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/reference_addresses.h"
#include "reference/surname_index.h"

namespace lunavex {

SurnameOriginWindow::SurnameOriginWindow(QWidget* parent) : QWidget(parent, OwnedWindowFlags(parent)) {
  setObjectName(QStringLiteral("SurnameOriginWindow"));
  const BrowserForm form = BuildBrowserForm(this, QStringLiteral("姓氏起源"),
                                            {{ListPicture(), QStringLiteral("所有姓氏")},
                                             {SearchPicture(), QStringLiteral("查找姓氏")},
                                             {BackPicture(), QStringLiteral("后退")},
                                             {ForwardPicture(), QStringLiteral("前进")},
                                             {PrintPicture(), QStringLiteral("打印")},
                                             {ClosePicture(), QStringLiteral("关闭")}},
                                            [this](int index) { OnToolbarButtonClicked(index); });
  SurnameToolbar = form.Toolbar;
  LoadProgress = form.Progress;
  SurnameBrowser = form.Browser;
  PageStatusBar = form.Status;

  AnchorControlPreset(SurnameBrowser, 1);
  AnchorControl(PageStatusBar, 1, 0, 1, 0);
  const ProgramGlobals& g = Globals();
  ShowAddress(SurnameBrowser, SurnameListAddress(g.ContentHostUrl, g.SiteFolder));
  setWindowState(windowState() | Qt::WindowMaximized);
}

void SurnameOriginWindow::OnToolbarButtonClicked(int index) {
  const QString text = ButtonText(SurnameToolbar, index);
  if (text == QStringLiteral("关闭")) {
    close();
  } else if (text == QStringLiteral("后退")) {
    SurnameBrowser->back();
  } else if (text == QStringLiteral("前进")) {
    SurnameBrowser->forward();
  } else if (text == QStringLiteral("打印")) {
    PrintCurrentPage(SurnameBrowser, PageStatusBar);
  } else if (text == QStringLiteral("所有姓氏")) {
    const ProgramGlobals& g = Globals();
    ShowAddress(SurnameBrowser, SurnameListAddress(g.ContentHostUrl, g.SiteFolder));
  } else if (text == QStringLiteral("查找姓氏")) {
    SearchSurname();
  }
}

void SurnameOriginWindow::SearchSurname() {
  QPointer<SurnameOriginWindow> alive(this);
  const QString text = AskSearchText(this, QStringLiteral("请输入要查找的姓氏"));
  if (!alive) return;
  const QString file = FileOrMessage(this, FindSurnamePage(text), QStringLiteral("对不起,未找到此姓氏"));
  if (file.isEmpty() || !alive) return;
  const ProgramGlobals& g = Globals();
  ShowAddress(SurnameBrowser, SurnamePageAddress(g.ContentHostUrl, g.SiteFolder, file));
}

}  // namespace lunavex
