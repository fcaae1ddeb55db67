#pragma once
// The article entries of the menus "[&M]民俗知识" (pages in the server
// folder "/gzzs/") and the five sub-menus of "[&Z]占卜算命" (folder
// "/qtzs/"): each entry's article text is its title, ".htm|" and its page
// file, from which the openers take the caption and the address.
#include <QList>
#include <QString>

namespace lunavex::reference {

struct ArticleEntry {
  QString Title;     // also the menu item's text
  QString PageFile;  // the page's file name in its server folder

  // Title + ".htm|" + PageFile, as the entry's handler passes it.
  QString ArticleText() const;
};

struct ArticleGroup {
  QString MenuText;             // the menu ("[&M]民俗知识") or sub-menu ("家居风水")
  bool Fortune;                 // a sub-menu of "[&Z]占卜算命", folder "/qtzs/"; else "/gzzs/"
  QList<ArticleEntry> Entries;  // in menu order
};

// The six groups in menu order: "[&M]民俗知识", then the five sub-menus.
const QList<ArticleGroup>& ArticleGroups();

// The caption of an article text: the text before the first ".".
QString ArticleTitle(const QString& articleText);

// host + "/" + folder + "/qtzs/" (fortune) or "/gzzs/" + the text after the
// first "|" of the article text.
QString ArticlePageAddress(const QString& host, const QString& folder, const QString& articleText, bool fortune);

}  // namespace lunavex::reference
