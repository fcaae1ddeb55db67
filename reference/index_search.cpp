/*
 * Encodes typed text as GBK and looks it up in a LineIndex, telling empty, unencodable, missing
 * and found apart; only a found file name is returned.
 */
#include "reference/index_search.h"

#include "platform/gbk.h"

namespace lunavex::reference {

IndexSearch SearchIndex(const LineIndex& index, const QString& text) {
  if (text.isEmpty()) return {IndexSearchResult::Empty, {}};
  bool ok = false;
  const QByteArray key = gbk::Encode(text, &ok);
  if (!ok) return {IndexSearchResult::NotGbk, {}};
  const std::optional<QByteArrayView> file = index.Find(key);
  if (!file) return {IndexSearchResult::NotFound, {}};
  // File names are ASCII ("1617.html", "2009_05_27_1.htm").
  return {IndexSearchResult::Found, QString::fromLatin1(*file)};
}

}  // namespace lunavex::reference
