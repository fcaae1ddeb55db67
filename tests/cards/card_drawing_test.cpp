/*
 * Tests card layout and drawing. LayoutCard cuts the poem into glyphs, measures them with the font
 * CardFont makes from the style, centres the block unless a drop point is given, and marks the
 * hidden characters. RenderCard paints the background and glyphs in their colours, and
 * ComposeCardSnapshot adds extra texts. Request builds a 604 x 488 request with a 24-pixel style.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "cards/card_drawing.h"
#include "common/pixel_counts.h"

namespace lunavex {
namespace {

const QString kPoem = QStringLiteral("我春风秋月携酒\r\n意爱平生事侠游\r\n撩乱小情最是君\r\n人间何丽不悠悠\r\n");

CardRequest Request(const QString& poem, QSize canvas = QSize(604, 488)) {
  CardRequest request;
  request.PoemText = poem;
  request.ModeText = QStringLiteral("从第1字递增[顺序]");
  request.CanvasSize = canvas;
  request.Style.Size = 24;
  return request;
}

QString HiddenText(const CardLayout& layout) {
  QString text;
  for (const CardGlyph& glyph : layout.Glyphs) {
    if (glyph.Hidden) text += glyph.Text;
  }
  return text;
}

TEST(LayoutCard, CentresTheBlockWithTheCellOfOne) {
  const CardRequest request = Request(kPoem);
  const CardLayout layout = LayoutCard(request);
  const QFontMetrics metrics(CardFont(request.Style));
  const int cw = metrics.horizontalAdvance(QStringLiteral("一"));
  const int ch = metrics.height();
  EXPECT_EQ(layout.LineCount, 4);
  // The block is centred on 302, 244 with seven cells the width of "一" and four rows of the font
  // height, and the start is truncated; with a cell 24 wide, x is 302 - 84 = 218.
  EXPECT_EQ(layout.Start.x(), static_cast<int>(std::trunc(302 - cw * 7 / 2.0)));
  EXPECT_EQ(layout.Start.y(), static_cast<int>(std::trunc(244 - ch * 4 / 2.0)));
  ASSERT_EQ(layout.Glyphs.size(), 28);
  // Characters advance by their own width, rows by the height of "一".
  int x = layout.Start.x();
  // Walks the second row, glyphs 7 to 13, checking each left edge against the running sum of the
  // advances before it.
  for (int j = 0; j < 7; ++j) {
    const CardGlyph& glyph = layout.Glyphs[7 + j];
    EXPECT_EQ(glyph.Cell.left(), x);
    EXPECT_EQ(glyph.Cell.top(), layout.Start.y() + ch);
    x += metrics.horizontalAdvance(glyph.Text);
  }
}

TEST(LayoutCard, HiddenCharactersSpellTheTitle) {
  const CardLayout layout = LayoutCard(Request(kPoem));
  EXPECT_EQ(HiddenText(layout), QStringLiteral("我爱小丽"));
  QList<int> positions;
  for (const CardGlyph& glyph : layout.Glyphs) {
    if (glyph.Hidden) positions << glyph.Position;
  }
  EXPECT_EQ(positions, (QList<int>{1, 2, 3, 4}));
}

TEST(LayoutCard, CentringMeasuresTheFaceSizeAndStyleInUse) {
  CardRequest request = Request(kPoem);
  request.Style.Face = QStringLiteral("Noto Serif CJK SC");
  request.Style.Size = 40;
  request.Style.Bold = true;
  const QFont used = CardFont(request.Style);
  // Centring then uses two rows of this font's height above the centre (4 / 2) and 3.5 cells to
  // its left (7 / 2).
  ASSERT_EQ(used.pixelSize(), 53);
  const QFontMetrics metrics(used);
  const CardLayout layout = LayoutCard(request);
  EXPECT_EQ(layout.Start.y(), static_cast<int>(std::trunc(244 - metrics.height() * 2.0)));
  EXPECT_EQ(layout.Start.x(),
            static_cast<int>(std::trunc(302 - metrics.horizontalAdvance(QStringLiteral("一")) * 3.5)));
  // A different face gives a different row height, so the measure is not the default one.
  const QFontMetrics fallback(CardFont(CardTextStyle{}));
  EXPECT_NE(layout.Glyphs[7].Cell.top() - layout.Glyphs[0].Cell.top(), fallback.height());
}

TEST(LayoutCard, DropPointOnlyWhenBothCoordinatesAreSet) {
  struct Case {
    int x, y;
    bool placed;
  };
  const CardLayout centred = LayoutCard(Request(kPoem));
  // Zero in either offset means centred. Any non-zero pair, negative ones included, becomes the
  // start, and the first glyph sits there in every case.
  for (const Case c : {Case{40, 70, true}, Case{0, 70, false}, Case{40, 0, false}, Case{-5, 9, true}}) {
    CardRequest request = Request(kPoem);
    request.OffsetX = c.x;
    request.OffsetY = c.y;
    const CardLayout layout = LayoutCard(request);
    EXPECT_EQ(layout.Start, c.placed ? QPoint(c.x, c.y) : centred.Start) << c.x << "," << c.y;
    EXPECT_EQ(layout.Glyphs.first().Cell.topLeft(), layout.Start);
  }
}

TEST(LayoutCard, RowStartingAtZeroIsPlacedAtZero) {
  CardRequest request = Request(QStringLiteral("一二三\r\n四五六"));
  const QFontMetrics metrics(CardFont(request.Style));
  // A canvas exactly three cells wide and two rows high leaves no margin, so centring gives 0, 0
  // and the second row starts one font height down.
  request.CanvasSize = QSize(metrics.horizontalAdvance(QStringLiteral("一")) * 3, metrics.height() * 2);
  const CardLayout layout = LayoutCard(request);
  EXPECT_EQ(layout.Start, QPoint(0, 0));
  EXPECT_EQ(layout.Glyphs[0].Cell.topLeft(), QPoint(0, 0));
  EXPECT_EQ(layout.Glyphs[3].Cell.topLeft(), QPoint(0, metrics.height()));
}

TEST(LayoutCard, CutsIntoCharactersAndKeepsEmptyLines) {
  // The ASCII letter and digit are dropped, the space stays, the empty second line is kept, and
  // the character outside the BMP, a surrogate pair, becomes one glyph.
  const CardLayout layout = LayoutCard(Request(QStringLiteral("春 风a1\r\n\r\n秋\U00020000月")));
  QStringList texts;
  for (const CardGlyph& glyph : layout.Glyphs) texts << glyph.Text;
  EXPECT_EQ(texts, (QStringList{QStringLiteral("春"), QStringLiteral(" "), QStringLiteral("风"), QStringLiteral("秋"),
                                QStringLiteral("\U00020000"), QStringLiteral("月")}));
  const int ch = QFontMetrics(layout.Font).height();
  EXPECT_EQ(layout.Glyphs[3].Line, 3);
  EXPECT_EQ(layout.Glyphs[3].Cell.top(), layout.Start.y() + 2 * ch);
}

TEST(LayoutCard, DefaultSizeIsTwelvePixels) {
  CardRequest request = Request(kPoem);
  request.Style.Size = 0;
  EXPECT_EQ(LayoutCard(request).Font.pixelSize(), 12);
}

using testing_support::CountNear;

TEST(RenderCard, HiddenAndOtherColoursAtTheirGlyphs) {
  CardRequest request = Request(kPoem);
  request.Background = QImage(604, 488, QImage::Format_RGB32);
  request.Background.fill(Qt::black);
  request.HiddenColour = QColor(255, 0, 0);
  request.OtherColour = QColor(0, 255, 0);
  const QImage image = RenderCard(request);
  ASSERT_EQ(image.size(), QSize(604, 488));
  for (const CardGlyph& glyph : LayoutCard(request).Glyphs) {
    // Every glyph cell must show more than 10 pixels of its own colour and none of the other's, so
    // hidden and other characters never share a colour.
    const int red = CountNear(image, glyph.Cell, request.HiddenColour);
    const int green = CountNear(image, glyph.Cell, request.OtherColour);
    SCOPED_TRACE(glyph.Text.toStdString());
    EXPECT_GT(glyph.Hidden ? red : green, 10);
    EXPECT_EQ(glyph.Hidden ? green : red, 0);
  }
  // Outside the block only the background shows.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::black));
}

TEST(RenderCard, BackgroundAtTopLeftAndWhiteBeyondIt) {
  // An empty poem leaves only the 100 x 80 background, drawn at the top-left of the 120 x 90
  // canvas. Pixel 99, 79 is its last corner, and the strip beyond either edge is white.
  CardRequest request = Request(QString(), QSize(120, 90));
  request.Background = QImage(100, 80, QImage::Format_RGB32);
  request.Background.fill(QColor(10, 20, 30));
  const QImage image = RenderCard(request);
  EXPECT_EQ(image.size(), QSize(120, 90));
  EXPECT_EQ(image.pixelColor(99, 79), QColor(10, 20, 30));
  EXPECT_EQ(image.pixelColor(110, 10), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(10, 85), QColor(Qt::white));
}

TEST(ComposeCardSnapshot, WritesVisibleExtraTextsInTheirBoxes) {
  QImage card(300, 200, QImage::Format_RGB32);
  card.fill(Qt::black);
  CardExtraText shown;
  shown.Text = QStringLiteral("新年快乐");
  shown.Size = 20;
  shown.Colour = QColor(0, 0, 255);
  shown.Box = QRect(20, 100, 260, 60);
  CardExtraText empty = shown;
  empty.Text.clear();
  empty.Box = QRect(20, 10, 260, 60);
  // The empty text gets its own box higher up, so finding no blue there shows that empty texts
  // draw nothing.
  const QImage snapshot = ComposeCardSnapshot(card, {shown, empty});
  EXPECT_GT(CountNear(snapshot, shown.Box, shown.Colour), 20);
  EXPECT_EQ(CountNear(snapshot, empty.Box, shown.Colour), 0);
  // An extra text with no face set uses Noto Serif CJK SC, and one with no size is 13 pixels.
  EXPECT_EQ(ExtraTextFont(empty).family(), QStringLiteral("Noto Serif CJK SC"));
  CardExtraText plain;
  EXPECT_EQ(ExtraTextFont(plain).pixelSize(), 13);
}

}  // namespace
}  // namespace lunavex
