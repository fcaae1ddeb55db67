/*
 * Builds the surname-origin browser: a list command and a search command ahead of the shared back,
 * forward, print and close commands, then shows the list of all surnames. The search asks for a
 * surname, looks up its page file, and shows that page under the content host and site folder
 * taken from Globals.
 */
#include "app/web/surname_origin_window.h"

#include <QPointer>

#include "app/reference/reference_pictures.h"
#include "app/reference/search_prompt.h"
#include "core/globals.h"
#include "reference/reference_addresses.h"
#include "reference/surname_index.h"

namespace lunavex {
namespace {

QString SurnameList() {
  const ProgramGlobals& globals = Globals();
  return reference::SurnameListAddress(globals.ContentHostUrl, globals.SiteFolder);
}

}  // namespace

SurnameOriginWindow::SurnameOriginWindow(QWidget* parent) : BrowserWindow(QStringLiteral("姓氏起源"), parent) {
  setObjectName(QStringLiteral("SurnameOriginWindow"));
  SetCommands({
      {QStringLiteral("所有姓氏"), ListPicture(), [this] { ShowAddress(SurnameList()); }},
      {QStringLiteral("查找姓氏"), SearchPicture(), [this] { SearchSurname(); }},
      BackCommand(),
      ForwardCommand(),
      PrintCommand(QStringLiteral("打印")),
      CloseCommand(),
  });
  ShowFirstPage(SurnameList());
}

void SurnameOriginWindow::SearchSurname() {
  // The prompt and the lookup message can let the window close meanwhile, so alive is checked
  // after each.
  QPointer<SurnameOriginWindow> alive(this);
  const QString text = AskSearchText(this, QStringLiteral("请输入要查找的姓氏"));
  if (!alive) return;
  const QString file = FileOrMessage(this, reference::FindSurnamePage(text), QStringLiteral("对不起,未找到此姓氏"));
  // An empty file name ends the search without navigating.
  if (file.isEmpty() || !alive) return;
  const ProgramGlobals& globals = Globals();
  ShowAddress(reference::SurnamePageAddress(globals.ContentHostUrl, globals.SiteFolder, file));
}

}  // namespace lunavex
