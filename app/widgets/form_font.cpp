/*
 * Sets the program font as the application font, derives the form font from it, and starts
 * fontconfig.
 */
#include "app/widgets/form_font.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

namespace lunavex {

void InstallProgramFont() {
  QFont font = QApplication::font();
  // Returns early so that a repeated call does not set the application font again.
  if (font.families().value(0) == QLatin1String("Noto Sans CJK SC") && font.pointSize() == 9) return;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
  font.setPointSize(9);
  QApplication::setFont(font);
}

void ReadFontConfiguration() { FcInit(); }

QFont FormFont() {
  QFont font = QApplication::font();
  // The pixel size replaces the 9-point size of the application font.
  font.setPixelSize(12);
  return font;
}

}  // namespace lunavex
