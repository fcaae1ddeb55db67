// The colour printer of qt_printers.h, for the programs with Qt Gui.
#include <QColor>

#include <ostream>

#include "qt_printers.h"

QT_BEGIN_NAMESPACE

void PrintTo(const QColor& color, std::ostream* os) {
  if (!color.isValid()) {
    *os << "QColor(invalid)";
    return;
  }
  *os << "QColor(" << color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
  // A colour held as HSV, CMYK or HSL compares unequal to the same RGB colour.
  switch (color.spec()) {
    case QColor::Hsv:
      *os << ", hsv";
      break;
    case QColor::Hsl:
      *os << ", hsl";
      break;
    case QColor::Cmyk:
      *os << ", cmyk";
      break;
    case QColor::ExtendedRgb:
      *os << ", extended rgb";
      break;
    default:
      break;
  }
  *os << ')';
}

QT_END_NAMESPACE
