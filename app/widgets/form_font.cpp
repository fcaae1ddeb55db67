#include "app/widgets/form_font.h"

#include <QApplication>

namespace lunavex {

void InstallProgramFont() {
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
  font.setPointSize(9);
  QApplication::setFont(font);
}

QFont FormFont() {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  return font;
}

}  // namespace lunavex
