/*
 * Lists installed font families, holds one shared face list for the card windows, and drops names
 * holding "@".
 */
#include "app/cards/card_fonts.h"

#include <QFontDatabase>

namespace lunavex {

QStringList EnumerateFontNames() { return QFontDatabase::families(); }

QStringList& CardFontNames() {
  static QStringList names;
  return names;
}

QStringList UsableFontNames(const QStringList& faces) {
  QStringList usable;
  for (const QString& face : faces) {
    if (!face.contains(u'@')) usable << face;
  }
  return usable;
}

}  // namespace lunavex
