// The result list's rows: batches in order, one insertion per batch, the
// row images, clearing and the selected row.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QPixmap>

#include "app/poem_list_view.h"

namespace lunavex {
namespace {

// Builds a row from four texts and an image number. The texts are the number, a title ending in a
// space, and two fixed strings. The image number indexes the list's row images, and the default of
// 32 lies beyond any image list these tests set.
SmartRandomRow Row(int number, int image = 32) {
  return {QString::number(number), QStringLiteral("诗%1 ").arg(number), QStringLiteral("十八韵之3"),
          QStringLiteral("双击制作贺卡"), image};
}

// Makes a 16 by 16 icon of one flat colour, so a row's image can be identified from a single
// pixel.
QIcon Colour(Qt::GlobalColor colour) {
  QPixmap picture(16, 16);
  picture.fill(colour);
  return QIcon(picture);
}

// Reads the centre pixel (8, 8) of the decoration in column 0 of the given row.
QRgb ShownColour(const PoemListView& list, int row) {
  const QIcon icon = list.model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
  return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

TEST(PoemListViewTest, BatchesGoInInOrderWithOneInsertionEach) {
  PoemListView list;
  int inserted = 0;
  // Three batches, one of them empty, must give exactly 2 rowsInserted signals. So an empty batch
  // emits nothing, and a batch of several rows emits once.
  QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
  list.AppendRows({Row(1), Row(2), Row(3)});
  list.AppendRows({});
  list.AppendRows({Row(4), Row(5)});
  ASSERT_EQ(list.RowCount(), 5);
  EXPECT_EQ(inserted, 2);
  for (int i = 0; i < 5; ++i) {
    const QAbstractItemModel* rows = list.model();
    EXPECT_EQ(rows->index(i, 0).data().toString(), QString::number(i + 1));
    EXPECT_EQ(rows->index(i, 1).data().toString(), QStringLiteral("诗%1 ").arg(i + 1));
    EXPECT_EQ(rows->index(i, 2).data().toString(), QStringLiteral("十八韵之3"));
    EXPECT_EQ(rows->index(i, 3).data().toString(), QStringLiteral("双击制作贺卡"));
    // Row(i) returns the whole row struct, which is compared with the one that was appended.
    EXPECT_EQ(list.Row(i), Row(i + 1));
  }
  // Only the first column has a picture.
  list.SetRowImages({Colour(Qt::red)});
  EXPECT_FALSE(list.model()->index(0, 1).data(Qt::DecorationRole).isValid());
}

TEST(PoemListViewTest, RowImagesByIndexWithTheFirstForUnknownIndexes) {
  PoemListView list;
  list.SetRowImages({Colour(Qt::red), Colour(Qt::blue)});
  // Images 0 and 1 pick red and blue. Both 32 and -1 lie outside the two images, and each falls
  // back to the first, red.
  list.AppendRows({Row(1, 0), Row(2, 1), Row(3, 32), Row(4, -1)});
  const QRgb expected[] = {QColor(Qt::red).rgb(), QColor(Qt::blue).rgb(), QColor(Qt::red).rgb(), QColor(Qt::red).rgb()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ShownColour(list, i), expected[i]) << i;
}

TEST(PoemListViewTest, ClearAndSelection) {
  PoemListView list;
  list.AppendRows({Row(1), Row(2), Row(3)});
  // -1 stands for no selected row, both before any selection and after Clear.
  EXPECT_EQ(list.SelectedRow(), -1);
  list.SelectRow(2);
  EXPECT_EQ(list.SelectedRow(), 2);
  list.SelectRow(0);
  EXPECT_EQ(list.SelectedRow(), 0);
  list.Clear();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.SelectedRow(), -1);
  // After Clear, new rows start again at row 0.
  list.AppendRows({Row(7)});
  EXPECT_EQ(list.Row(0), Row(7));
}

// The header measures its titles in the face it draws them in (not in the
// bold face Qt measures with): they still fit, and the header is as tall as
// Qt's own.
TEST(PoemListViewTest, TheHeaderFitsItsTitlesAsATreeViewHeaderDoes) {
  PoemListView list;
  const QHeaderView* header = list.header();
  EXPECT_TRUE(header->stretchLastSection());
  EXPECT_TRUE(header->sectionsMovable());
  EXPECT_EQ(header->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
  const QFontMetrics metrics(header->font());
  // Each column's size hint must exceed its title's advance in the header's own font, which leaves
  // room for margins.
  for (int i = 0; i < list.model()->columnCount(); ++i) {
    const QString title = list.model()->headerData(i, Qt::Horizontal).toString();
    EXPECT_GT(header->sectionSizeHint(i), metrics.horizontalAdvance(title)) << i;
  }
  QHeaderView plain(Qt::Horizontal);
  plain.setModel(list.model());
  // The header must be at least one line of its font tall, and within one pixel of a plain
  // horizontal QHeaderView on the same model.
  EXPECT_GE(header->sizeHint().height(), metrics.height());
  EXPECT_NEAR(header->sizeHint().height(), plain.sizeHint().height(), 1);
}

}  // namespace
}  // namespace lunavex
