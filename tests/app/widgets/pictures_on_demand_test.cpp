// An icon on demand reads its picture when it is first drawn, not when made.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "app/widgets/pictures_on_demand.h"
#include "common/scratch.h"

namespace lunavex {
namespace {

void WritePicture(const QString& path, Qt::GlobalColor colour, int size = 24) {
  QImage picture(size, size, QImage::Format_ARGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(path, "PNG"));
}

QRgb Centre(const QPixmap& pixmap) { return pixmap.toImage().pixel(pixmap.width() / 2, pixmap.height() / 2); }

TEST(IconOnDemandTest, ThePictureIsReadWhenFirstDrawn) {
  const QString path = testing_support::NewScratchFolder() + QStringLiteral("/tool.png");
  WritePicture(path, Qt::red);
  const QIcon icon = IconOnDemand(path);
  const QIcon copy = icon;
  EXPECT_FALSE(icon.isNull());
  WritePicture(path, Qt::blue);  // made before, read after

  EXPECT_EQ(Centre(icon.pixmap(24, 24)), QColor(Qt::blue).rgb());
  EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(24, 24)});
  EXPECT_EQ(icon.actualSize(QSize(48, 48)), QSize(24, 24));
  WritePicture(path, Qt::green);  // read once: copies share the picture
  EXPECT_EQ(Centre(copy.pixmap(24, 24)), QColor(Qt::blue).rgb());

  QPixmap canvas(24, 24);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    icon.paint(&painter, canvas.rect());
  }
  EXPECT_EQ(Centre(canvas), QColor(Qt::blue).rgb());
}

TEST(IconOnDemandTest, AMissingPictureIsANullIcon) {
  const QString folder = testing_support::NewScratchFolder();
  EXPECT_TRUE(IconOnDemand(folder + QStringLiteral("/missing.png")).isNull());
  EXPECT_TRUE(IconOnDemand(folder).isNull());  // a folder is no picture
  const QIcon icon = IconOnDemand(folder + QStringLiteral("/missing.png"));
  EXPECT_TRUE(icon.pixmap(16, 16).isNull());
}

}  // namespace
}  // namespace lunavex
