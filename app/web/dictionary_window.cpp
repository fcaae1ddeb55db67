/*
 * Builds the dictionary browser: three commands of its own (pinyin index, radical index, search by
 * character) ahead of the shared back, forward, print and close commands, then shows the pinyin
 * index. Each index address is built from the content host and site folder in Globals at the
 * moment it is asked for.
 */
#include "app/web/dictionary_window.h"

#include <QPointer>

#include "app/reference/reference_pictures.h"
#include "app/reference/search_prompt.h"
#include "core/globals.h"
#include "reference/dictionary_index.h"
#include "reference/reference_addresses.h"

namespace lunavex {
namespace {

QString PinyinIndex() {
  const ProgramGlobals& globals = Globals();
  return reference::DictionaryPinyinIndexAddress(globals.ContentHostUrl, globals.SiteFolder);
}

QString RadicalIndex() {
  const ProgramGlobals& globals = Globals();
  return reference::DictionaryRadicalIndexAddress(globals.ContentHostUrl, globals.SiteFolder);
}

}  // namespace

DictionaryWindow::DictionaryWindow(QWidget* parent)
    : BrowserWindow(QStringLiteral("新华字典(收录20998个汉字,已包含全部常用字)"), parent) {
  setObjectName(QStringLiteral("DictionaryWindow"));
  SetCommands({
      {QStringLiteral("按拼音查字"), ListPicture(), [this] { ShowAddress(PinyinIndex()); }},
      {QStringLiteral("按部首查字"), TreePicture(), [this] { ShowAddress(RadicalIndex()); }},
      {QStringLiteral("汉字检索"), SearchPicture(), [this] { SearchCharacter(); }},
      BackCommand(),
      ForwardCommand(),
      PrintCommand(QStringLiteral("打印")),
      CloseCommand(),
  });
  ShowFirstPage(PinyinIndex());
}

void DictionaryWindow::SearchCharacter() {
  // The prompt and the lookup message can let the window close meanwhile, so alive is checked
  // after each before this is used again.
  QPointer<DictionaryWindow> alive(this);
  const QString text = AskSearchText(this, QStringLiteral("请输入要查找的汉字"));
  if (!alive) return;
  const QString page = FileOrMessage(this, reference::FindDictionaryPage(text), QStringLiteral("对不起,未找到此字"));
  // An empty page name ends the search without navigating.
  if (page.isEmpty() || !alive) return;
  const ProgramGlobals& globals = Globals();
  ShowAddress(reference::DictionaryPageAddress(globals.ContentHostUrl, globals.SiteFolder, page));
}

}  // namespace lunavex
