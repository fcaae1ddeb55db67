#pragma once
// Counting the pixels of a drawn picture that carry a colour (for tests that
// link Qt Gui; the rest of test support needs only Qt Core).
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace testing_support {

// Pixels of a cell close to a colour.
inline int CountNear(const QImage& image, const QRect& cell, QColor colour) {
  int count = 0;
  const QRect area = cell.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) + std::abs(c.blue() - colour.blue()) <
          60) {
        ++count;
      }
    }
  }
  return count;
}

}  // namespace testing_support
