#include "app/reference/dictionary_window.h"

#include <QPointer>
#include <QStatusBar>
#include <QWebEngineView>

#include "app/reference/reference_browser.h"
#include "app/reference/search_prompt.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "reference/dictionary_index.h"
#include "reference/reference_addresses.h"

namespace lunavex {

DictionaryWindow::DictionaryWindow(QWidget* parent) : QWidget(parent, OwnedWindowFlags(parent)) {
  setObjectName(QStringLiteral("DictionaryWindow"));
  const BrowserForm form = BuildBrowserForm(
      this, QStringLiteral("新华字典(收录20998个汉字,已包含全部常用字)"),
      {{ListPicture(), QStringLiteral("按拼音查字")},
       {TreePicture(), QStringLiteral("按部首查字")},
       {SearchPicture(), QStringLiteral("汉字检索")},
       {BackPicture(), QStringLiteral("后退")},
       {ForwardPicture(), QStringLiteral("前进")},
       {PrintPicture(), QStringLiteral("打印")},
       {ClosePicture(), QStringLiteral("关闭")}},
      [this](int index) { OnToolbarButtonClicked(index); });
  DictionaryToolbar = form.Toolbar;
  LoadProgress = form.Progress;
  DictionaryBrowser = form.Browser;
  PageStatusBar = form.Status;

  AnchorControlPreset(DictionaryBrowser, 1);
  AnchorControl(PageStatusBar, 1, 0, 1, 0);
  const ProgramGlobals& g = Globals();
  ShowAddress(DictionaryBrowser, DictionaryPinyinIndexAddress(g.ContentHostUrl, g.SiteFolder));
  setWindowState(windowState() | Qt::WindowMaximized);
}

void DictionaryWindow::OnToolbarButtonClicked(int index) {
  const QString text = ButtonText(DictionaryToolbar, index);
  const ProgramGlobals& g = Globals();
  if (text == QStringLiteral("关闭")) {
    close();
  } else if (text == QStringLiteral("后退")) {
    DictionaryBrowser->back();
  } else if (text == QStringLiteral("前进")) {
    DictionaryBrowser->forward();
  } else if (text == QStringLiteral("打印")) {
    PrintCurrentPage(DictionaryBrowser, PageStatusBar);
  } else if (text == QStringLiteral("按拼音查字")) {
    ShowAddress(DictionaryBrowser, DictionaryPinyinIndexAddress(g.ContentHostUrl, g.SiteFolder));
  } else if (text == QStringLiteral("按部首查字")) {
    ShowAddress(DictionaryBrowser, DictionaryRadicalIndexAddress(g.ContentHostUrl, g.SiteFolder));
  } else if (text == QStringLiteral("汉字检索")) {
    SearchCharacter();
  }
}

void DictionaryWindow::SearchCharacter() {
  QPointer<DictionaryWindow> alive(this);
  const QString text = AskSearchText(this, QStringLiteral("请输入要查找的汉字"));
  if (!alive) return;
  const QString page = FileOrMessage(this, FindDictionaryPage(text), QStringLiteral("对不起,未找到此字"));
  if (page.isEmpty() || !alive) return;
  const ProgramGlobals& g = Globals();
  ShowAddress(DictionaryBrowser, DictionaryPageAddress(g.ContentHostUrl, g.SiteFolder, page));
}

}  // namespace lunavex
