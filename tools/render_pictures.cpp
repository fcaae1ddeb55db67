// Draws the program's own pictures (mode banners, icons, toolbar pictures,
// card backgrounds)
// and writes them as PNG (JPEG for the backgrounds) files into the folder
// given on the command line.
// Built and run by render_pictures.sh; the output is committed.
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cstdio>

#include "card_backgrounds.h"

namespace {

// Families are requested by name, and QFont substitutes another family when one is not installed.
// The rendered lettering therefore depends on the fonts present on the machine.
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kSans = QStringLiteral("Noto Sans CJK SC");

const QColor kInk(0x2b, 0x2b, 0x2b);
const QColor kOrange(0xf2, 0x7a, 0x12);
const QColor kDeepOrange(0xc8, 0x4b, 0x05);
const QColor kSealRed(0xc0, 0x1f, 0x1f);
const QColor kPaper(0xfb, 0xf4, 0xe3);

// The default fill is transparent, so icons keep an alpha channel in their PNGs. The banner and
// demo pass an opaque fill instead.
QImage NewImage(int w, int h, const QColor& fill = Qt::transparent) {
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(fill);
  return image;
}

void Begin(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// setPixelSize takes an integer, so the size is rounded: 0.62 × 48 = 29.76 becomes 30. The weight
// is an int so callers can pass QFont::Normal, Bold or Black.
QFont Font(const QString& family, qreal pixelSize, int weight = QFont::Normal) {
  QFont f(family);
  f.setPixelSize(qRound(pixelSize));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

// Text as a path, centred on centre.
QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre) {
  // The text is added at a baseline origin of (0,0), then shifted so the centre of the actual
  // glyph outlines lands on centre. This centres the ink rather than the font's line box. Example:
  // a box centred at (20,−14) with centre (24,24) is moved by (4,38).
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  path.translate(centre - b.center());
  return path;
}

// ---- Mode banners ---------------------------------------------------------

void DrawBook(QPainter& p) {
  // A closed thread-bound book lying on the table, seen slightly from above.
  p.save();
  // All book coordinates are relative to (28,96). The page strip (y 40..54) is drawn first and the
  // 158×42 cover second, so the cover hides the strip's top 2 px.
  p.translate(28, 96);
  QPainterPath pages;
  pages.addRoundedRect(QRectF(4, 40, 150, 14), 2, 2);
  p.fillPath(pages, QColor(0xf3, 0xe9, 0xd2));
  p.setPen(QPen(QColor(0xc9, 0xb8, 0x94), 1));
  // Thin lines every 3 px (y = 43, 46, 49, 52) suggest the stacked page edges.
  for (int y = 43; y < 54; y += 3) p.drawLine(QPointF(8, y), QPointF(150, y));
  QPainterPath cover;
  cover.addRoundedRect(QRectF(0, 0, 158, 42), 3, 3);
  QLinearGradient blue(0, 0, 0, 42);
  blue.setColorAt(0, QColor(0x3a, 0x5f, 0x8f));
  blue.setColorAt(1, QColor(0x24, 0x41, 0x68));
  p.fillPath(cover, blue);
  // Binding threads on the spine side.
  p.setPen(QPen(QColor(0xe8, 0xdc, 0xc0), 1.4));
  for (int i = 0; i < 4; ++i) {
    const qreal x = 10 + i * 0.0;
    const qreal y = 6 + i * 10;
    p.drawLine(QPointF(x, y), QPointF(x + 8, y));
  }
  // Four short threads cross the spine at y = 6, 16, 26 and 36, spanning x 10 to 18. A vertical
  // line at x = 14 joins them.
  p.drawLine(QPointF(14, 2), QPointF(14, 40));
  // Title slip.
  p.fillRect(QRectF(112, 6, 26, 30), QColor(0xf6, 0xef, 0xdc));
  p.setPen(QPen(QColor(0x9a, 0x7b, 0x4f), 1));
  p.drawRect(QRectF(112, 6, 26, 30));
  p.setPen(kInk);
  p.setFont(Font(kSerif, 11, QFont::Bold));
  p.drawText(QRectF(112, 6, 26, 15), Qt::AlignCenter, QStringLiteral("唐"));
  p.drawText(QRectF(112, 20, 26, 15), Qt::AlignCenter, QStringLiteral("诗"));
  // Shadow on the table.
  p.restore();
  QRadialGradient shadow(QPointF(108, 156), 95);
  shadow.setColorAt(0, QColor(0, 0, 0, 40));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.save();
  p.scale(1, 0.12);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawEllipse(QPointF(108, 156 / 0.12), 95, 95);
  p.restore();
}

// The brush is drawn in a frame with its origin at base, rotated clockwise by angle degrees. The
// shaft extends length px upward from there. The horizontal gradient, darker at both edges and
// lighter in the middle, makes the 6 px shaft look round. The loop sits above the top end, with a
// 7×5 dark band just below it.
void DrawBrush(QPainter& p, QPointF base, qreal angle, qreal length, const QColor& shaft) {
  p.save();
  p.translate(base);
  p.rotate(angle);
  // Shaft.
  QLinearGradient g(-3, 0, 3, 0);
  g.setColorAt(0, shaft.darker(130));
  g.setColorAt(0.5, shaft.lighter(125));
  g.setColorAt(1, shaft.darker(140));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(-3, -length, 6, length), 2, 2);
  // Hanging loop and ferrule.
  p.setPen(QPen(QColor(0x8a, 0x1c, 0x1c), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(-2.5, -length - 7, 5, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3b, 0x2a, 0x1a));
  p.drawRect(QRectF(-3.5, -length + 2, 7, 5));
  p.restore();
}

void DrawBrushHolder(QPainter& p) {
  // Brushes first; the holder's rim hides their lower ends.
  DrawBrush(p, QPointF(196, 112), -14, 78, QColor(0xb0, 0x7a, 0x3c));
  DrawBrush(p, QPointF(214, 112), -2, 92, QColor(0x8c, 0x5a, 0x2b));
  DrawBrush(p, QPointF(230, 112), 11, 84, QColor(0xc4, 0x93, 0x52));
  // Round bamboo holder.
  const QRectF body(184, 100, 60, 58);
  QLinearGradient wood(body.left(), 0, body.right(), 0);
  wood.setColorAt(0, QColor(0x6e, 0x44, 0x1e));
  wood.setColorAt(0.35, QColor(0xb9, 0x83, 0x45));
  wood.setColorAt(0.7, QColor(0x93, 0x60, 0x2d));
  wood.setColorAt(1, QColor(0x5a, 0x36, 0x16));
  QPainterPath holder;
  holder.moveTo(body.left(), body.top());
  holder.lineTo(body.left(), body.bottom() - 5);
  holder.quadTo(body.center().x(), body.bottom() + 6, body.right(), body.bottom() - 5);
  holder.lineTo(body.right(), body.top());
  holder.quadTo(body.center().x(), body.top() + 9, body.left(), body.top());
  p.setPen(Qt::NoPen);
  p.fillPath(holder, wood);
  // Bamboo joints.
  p.setPen(QPen(QColor(0x4a, 0x2c, 0x10, 160), 1.4));
  // The joint lines at y = 121 and 142 bow downward like the bottom edge, suggesting a cylinder
  // seen from above.
  for (qreal y : {121.0, 142.0}) {
    QPainterPath joint;
    joint.moveTo(body.left(), y);
    joint.quadTo(body.center().x(), y + 8, body.right(), y);
    p.drawPath(joint);
  }
  // Rim.
  p.setPen(QPen(QColor(0x4a, 0x2c, 0x10), 1.2));
  p.setBrush(QColor(0x3a, 0x22, 0x0c));
  p.drawEllipse(QRectF(body.left(), body.top() - 5, body.width(), 10));
  // Shadow.
  QRadialGradient shadow(QPointF(214, 160), 40);
  shadow.setColorAt(0, QColor(0, 0, 0, 45));
  shadow.setColorAt(1, QColor(0, 0, 0, 0));
  p.save();
  p.scale(1, 0.15);
  p.setPen(Qt::NoPen);
  p.setBrush(shadow);
  p.drawEllipse(QPointF(214, 160 / 0.15), 40, 40);
  p.restore();
}

// Makes a 500 × 170 opaque banner: the still life on the left, the mode name centred at (370,70),
// and the motto, underline stroke and seal on the right.
QImage Banner(const QString& modeName, const QString& motto) {
  QImage image = NewImage(500, 170, Qt::white);
  QPainter p(&image);
  Begin(p);
  // A faint wash behind the still life.
  QRadialGradient wash(QPointF(140, 120), 150);
  wash.setColorAt(0, QColor(0xfd, 0xf1, 0xe0));
  wash.setColorAt(1, QColor(255, 255, 255));
  p.fillRect(image.rect(), wash);
  DrawBook(p);
  DrawBrushHolder(p);

  // The mode's name in orange brush lettering with a soft ink shadow.
  const QFont title = Font(kSerif, 40, QFont::Black);
  QPainterPath lettering = TextPath(modeName, title, QPointF(370, 70));
  // The same lettering path, offset by (2,2) and filled in translucent brown, lies under the main
  // fill as its shadow.
  p.fillPath(lettering.translated(2, 2), QColor(0x80, 0x40, 0x00, 50));
  // The gradient runs over the lettering's own bounding box, so the light-to-deep shading spans
  // the text whatever its height.
  QLinearGradient orange(0, lettering.boundingRect().top(), 0, lettering.boundingRect().bottom());
  orange.setColorAt(0, QColor(0xff, 0xa0, 0x2e));
  orange.setColorAt(0.55, kOrange);
  orange.setColorAt(1, kDeepOrange);
  p.fillPath(lettering, orange);

  // A brush stroke under the name.
  QPainterPath stroke;
  // The stroke is a closed sliver between two cubic curves. It is 4 px thick at the left (y
  // 104..108) and tapers to a point at (472,101).
  stroke.moveTo(278, 104);
  stroke.cubicTo(330, 96, 420, 98, 472, 101);
  stroke.cubicTo(420, 105, 330, 106, 278, 108);
  stroke.closeSubpath();
  p.fillPath(stroke, QColor(0xf2, 0x7a, 0x12, 170));

  p.setPen(QColor(0x77, 0x6a, 0x5a));
  p.setFont(Font(kSans, 14));
  p.drawText(QRectF(270, 114, 210, 24), Qt::AlignCenter, motto);

  // Seal in the corner.
  p.setPen(Qt::NoPen);
  p.setBrush(kSealRed);
  // The 24 × 24 seal sits in the lower-right corner, 24 px in from the right edge.
  p.drawRoundedRect(QRectF(452, 134, 24, 24), 3, 3);
  p.setPen(Qt::white);
  p.setFont(Font(kSerif, 15, QFont::Bold));
  p.drawText(QRectF(452, 134, 24, 24), Qt::AlignCenter, QStringLiteral("诗"));
  return image;
}

// ---- Seal, icons -----------------------------------------------------------

QImage Decoration() {
  // A red seal with 藏头妙句, read in columns from the right.
  QImage image = NewImage(100, 100);
  QPainter p(&image);
  Begin(p);
  // Translate, rotate, then translate back turns the whole seal 4° anticlockwise about the image
  // centre (50,50) rather than about the origin.
  p.translate(50, 50);
  p.rotate(-4);
  p.translate(-50, -50);
  p.setPen(Qt::NoPen);
  QLinearGradient red(0, 6, 0, 94);
  red.setColorAt(0, QColor(0xd4, 0x2a, 0x26));
  red.setColorAt(1, QColor(0xa8, 0x16, 0x16));
  p.setBrush(red);
  // The outer block (8..92) and the inner 2.2 px outline (13..87) leave a red margin. The four 35
  // px character cells inside fill the area from 15 to 85.
  p.drawRoundedRect(QRectF(8, 8, 84, 84), 8, 8);
  p.setPen(QPen(QColor(255, 246, 236), 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(13, 13, 74, 74), 5, 5);
  p.setPen(QColor(255, 246, 236));
  p.setFont(Font(kSerif, 29, QFont::Black));
  p.drawText(QRectF(50, 15, 35, 35), Qt::AlignCenter, QStringLiteral("藏"));
  p.drawText(QRectF(50, 50, 35, 35), Qt::AlignCenter, QStringLiteral("头"));
  p.drawText(QRectF(15, 15, 35, 35), Qt::AlignCenter, QStringLiteral("妙"));
  p.drawText(QRectF(15, 50, 35, 35), Qt::AlignCenter, QStringLiteral("句"));
  return image;
}

// A rounded tile with one character: the application icon and the small icon.
QImage CharacterTile(int size, const QString& character, bool withBrush) {
  // The tile is inset 4% on each side with corners of radius 20% of size. At 48 px the tile is
  // 44.16 wide and the font is 0.62 × 48 ≈ 30 px.
  QImage image = NewImage(size, size);
  QPainter p(&image);
  Begin(p);
  const qreal s = size;
  const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
  QLinearGradient red(0, tile.top(), 0, tile.bottom());
  red.setColorAt(0, QColor(0xe0, 0x3a, 0x2c));
  red.setColorAt(1, QColor(0x9e, 0x14, 0x14));
  p.setPen(Qt::NoPen);
  p.setBrush(red);
  p.drawRoundedRect(tile, s * 0.2, s * 0.2);
  // The inner gold outline is drawn only at 32 px and up. Below that the character also grows to
  // 78% of the size (12 px at size 16) so it stays legible.
  if (size >= 32) {
    p.setPen(QPen(QColor(0xf7, 0xd2, 0x7a, 200), s * 0.02));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(tile.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06), s * 0.14, s * 0.14);
  }
  QLinearGradient gold(0, s * 0.2, 0, s * 0.8);
  gold.setColorAt(0, QColor(0xff, 0xe9, 0xa8));
  gold.setColorAt(1, QColor(0xf5, 0xb3, 0x3c));
  const QFont font = Font(kSerif, s * (size >= 32 ? 0.62 : 0.78), QFont::Black);
  p.fillPath(TextPath(character, font, QPointF(s * 0.5, s * 0.5)), gold);
  // The brush is set in the lower right, tilted 28° clockwise, with a shaft 42% of the size long.
  // The ink tip is drawn in the same rotated frame at positive y, so it hangs below the shaft's
  // base.
  if (withBrush) {
    DrawBrush(p, QPointF(s * 0.80, s * 0.86), 28, s * 0.42, QColor(0x8c, 0x5a, 0x2b));
    // Brush tip with ink.
    p.save();
    p.translate(s * 0.80, s * 0.86);
    p.rotate(28);
    QPainterPath tip;
    tip.moveTo(-s * 0.03, 0);
    tip.quadTo(-s * 0.035, s * 0.07, 0, s * 0.11);
    tip.quadTo(s * 0.035, s * 0.07, s * 0.03, 0);
    tip.closeSubpath();
    p.fillPath(tip, QColor(0x1d, 0x1d, 0x1d));
    p.restore();
  }
  return image;
}

// Coordinates ending in .5 put 1 px strokes on pixel centres, so their edges stay sharp at 16 ×
// 16. The same is done in the 24 × 24 tool pictures.
QImage RowIcon() {
  // A small rolled scroll.
  QImage image = NewImage(16, 16);
  QPainter p(&image);
  Begin(p);
  p.setPen(QPen(QColor(0x9a, 0x6a, 0x2c), 1));
  p.setBrush(kPaper);
  p.drawRect(QRectF(3.5, 2.5, 9, 11));
  p.setPen(QPen(QColor(0x6b, 0x45, 0x1c), 1));
  p.setBrush(QColor(0xc8, 0x8a, 0x3c));
  p.drawRoundedRect(QRectF(1.5, 1.5, 13, 2.5), 1, 1);
  p.drawRoundedRect(QRectF(1.5, 12.5, 13, 2.5), 1, 1);
  p.setPen(QPen(kSealRed, 1));
  p.drawLine(QPointF(6, 5.5), QPointF(6, 11));
  p.setPen(QPen(kInk, 1));
  p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11));
  p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 9));
  return image;
}

// ---- Toolbar pictures (24 x 24) -------------------------------------------

QImage ToolArchive() {
  // Two drawers split at y = 12. Each has a paper label and a knob centred below its label.
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A wooden chest of drawers with a label.
  QLinearGradient wood(0, 3, 0, 22);
  wood.setColorAt(0, QColor(0xc9, 0x8b, 0x47));
  wood.setColorAt(1, QColor(0x8e, 0x57, 0x22));
  p.setPen(QPen(QColor(0x5e, 0x36, 0x12), 1));
  p.setBrush(wood);
  p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
  p.drawLine(QPointF(4, 12), QPointF(20, 12));
  p.setBrush(QColor(0xf6, 0xea, 0xcf));
  p.drawRect(QRectF(8.5, 6, 7, 3.5));
  p.drawRect(QRectF(8.5, 14.5, 7, 3.5));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5e, 0x36, 0x12));
  p.drawEllipse(QPointF(12, 10.7), 0.9, 0.9);
  p.drawEllipse(QPointF(12, 19.2), 0.9, 0.9);
  return image;
}

// The magnifier circle overlaps the paper's lower right. The lens fill is translucent, so the
// paper and character show through it.
QImage ToolLookup() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A paper with 字 under a magnifier.
  p.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 2.5, 14, 17));
  p.setPen(kInk);
  p.setFont(Font(kSerif, 11, QFont::Bold));
  p.drawText(QRectF(1.5, 1, 12, 12), Qt::AlignCenter, QStringLiteral("字"));
  p.setPen(QPen(QColor(0x2f, 0x6d, 0xb5), 2.2));
  p.setBrush(QColor(0xbf, 0xdc, 0xf7, 120));
  p.drawEllipse(QPointF(14.5, 13.5), 4.6, 4.6);
  p.setPen(QPen(QColor(0x55, 0x3a, 0x1f), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18, 17), QPointF(21.5, 20.5));
  return image;
}

// The page block at y 17..21 is drawn first so the red cover (2..19) hides its top. The dark strip
// at x 3..6 is the spine.
QImage ToolDictionary() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A red bound dictionary with 典 on the cover.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf1, 0xe6, 0xcc));
  p.drawRect(QRectF(5, 17, 16, 4));
  QLinearGradient red(0, 2, 0, 19);
  red.setColorAt(0, QColor(0xd8, 0x34, 0x2a));
  red.setColorAt(1, QColor(0x9c, 0x15, 0x15));
  p.setBrush(red);
  p.drawRoundedRect(QRectF(3, 2, 18, 17), 2, 2);
  p.setBrush(QColor(0x7a, 0x0e, 0x0e));
  p.drawRect(QRectF(3, 2, 3, 19));
  p.setPen(QColor(0xff, 0xe3, 0x8a));
  p.setFont(Font(kSerif, 12, QFont::Black));
  p.drawText(QRectF(6, 2, 15, 17), Qt::AlignCenter, QStringLiteral("典"));
  return image;
}

QImage ToolCard() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A standing greeting card with a plum blossom.
  p.setPen(QPen(QColor(0xb0, 0x8a, 0x50), 1));
  p.setBrush(QColor(0xf4, 0xe2, 0xbf));
  // Two quadrilaterals share the edge at x = 12, forming a folded card. The left panel is darker
  // than the right.
  p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(12, 3), QPointF(12, 21), QPointF(3, 19)}));
  p.setBrush(QColor(0xff, 0xf8, 0xea));
  p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(21, 6), QPointF(21, 19), QPointF(12, 21)}));
  p.setPen(QPen(QColor(0x5a, 0x3a, 0x22), 1.1));
  p.drawLine(QPointF(13.5, 18), QPointF(19, 9));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe2, 0x3d, 0x5f));
  // Three flowers are drawn, each with five dots at 72° steps around its centre at radius 1.3.
  // Only the first flower gets the yellow centre drawn below.
  for (const QPointF& c : {QPointF(18.2, 9.6), QPointF(15.6, 14), QPointF(17.8, 14.6)}) {
    for (int k = 0; k < 5; ++k) {
      const qreal a = k * 72.0 * M_PI / 180.0;
      p.drawEllipse(c + QPointF(std::cos(a) * 1.3, std::sin(a) * 1.3), 1.1, 1.1);
    }
  }
  p.setBrush(QColor(0xff, 0xd2, 0x4a));
  p.drawEllipse(QPointF(18.2, 9.6), 0.7, 0.7);
  return image;
}

QImage ToolHelp() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  QRadialGradient blue(QPointF(10, 8), 13);
  blue.setColorAt(0, QColor(0x6a, 0xb0, 0xf0));
  blue.setColorAt(1, QColor(0x1f, 0x5f, 0xb0));
  p.setPen(QPen(QColor(0x17, 0x4a, 0x8c), 1));
  p.setBrush(blue);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  p.setPen(Qt::white);
  p.setFont(Font(kSans, 15, QFont::Bold));
  // The text box is centred at (12,11.5), half a pixel above the circle's centre at (12,12).
  p.drawText(QRectF(2, 1.5, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

QImage ToolExit() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // An open door with an arrow leaving it.
  p.setPen(QPen(QColor(0x6b, 0x45, 0x1c), 1));
  p.setBrush(QColor(0xe9, 0xdc, 0xc4));
  p.drawRect(QRectF(3.5, 2.5, 11, 19));
  QLinearGradient wood(0, 0, 10, 0);
  wood.setColorAt(0, QColor(0xb9, 0x7a, 0x3a));
  wood.setColorAt(1, QColor(0x8a, 0x52, 0x20));
  p.setBrush(wood);
  // The door leaf reaches down to y = 23, below the frame's bottom at 21.5, and is wider at the
  // bottom, so it reads as swung open. The arrow drawn next leaves through the doorway.
  p.drawPolygon(QPolygonF({QPointF(3.5, 2.5), QPointF(10, 4.5), QPointF(10, 23), QPointF(3.5, 21.5)}));
  p.setPen(QPen(QColor(0xc6, 0x28, 0x28), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(12, 12), QPointF(21, 12));
  p.drawLine(QPointF(17.5, 8.5), QPointF(21, 12));
  p.drawLine(QPointF(17.5, 15.5), QPointF(21, 12));
  return image;
}

// ---- Custom-combination window ---------------------------------------------

// The demonstration of the custom-combination mode: an example poem whose
// hidden characters each offer many lines, one of them opened in a bubble, and
// a cross at the top right (the window lays its close spot over it).
QImage DemoPicture() {
  // Makes a 562 × 376 picture on paper colour with a rounded 2 px border inset 1 px from the
  // edges.
  QImage image = NewImage(562, 376, kPaper);
  QPainter p(&image);
  Begin(p);
  p.setPen(QPen(QColor(0xc9, 0xa2, 0x6b), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1, 1, 560, 374), 8, 8);

  // Heading.
  p.setPen(kDeepOrange);
  p.setFont(Font(kSerif, 22, QFont::Bold));
  p.drawText(QRectF(24, 14, 440, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("自选组合模式 · 演示"));
  p.setPen(QColor(0x77, 0x6a, 0x5a));
  p.setFont(Font(kSans, 13));
  p.drawText(QRectF(24, 48, 470, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("藏头标题“我爱小丽”，每句第1字藏头"));

  // The cross, centred on the window's close spot (528,8; 24 x 32).
  const QPointF cross(540, 24);
  p.setPen(QPen(QColor(0x9a, 0x2a, 0x1a), 1.2));
  p.setBrush(QColor(0xf6, 0xe2, 0xd6));
  p.drawEllipse(cross, 11, 11);
  p.setPen(QPen(QColor(0xb0, 0x24, 0x14), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(cross + QPointF(-5, -5), cross + QPointF(5, 5));
  p.drawLine(cross + QPointF(-5, 5), cross + QPointF(5, -5));

  // The example poem on a slip of paper.
  const QRectF slip(28, 88, 214, 214);
  p.setPen(QPen(QColor(0xd8, 0xc4, 0x9c), 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(slip, 6, 6);
  const QString lines[] = {QStringLiteral("我有三尺琴"), QStringLiteral("爱客不知疲"), QStringLiteral("小山秋桂馥"),
                           QStringLiteral("丽日照残春")};
  const QFont verse = Font(kSerif, 26);
  const qreal cell = 34;
  for (int row = 0; row < 4; ++row) {
    const qreal y = slip.top() + 20 + row * 46;
    for (int col = 0; col < 5; ++col) {
      const QRectF box(slip.left() + 22 + col * cell, y, cell, 40);
      if (col == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(row == 2 ? QColor(0xfd, 0xd9, 0xa8) : QColor(0xfb, 0xe9, 0xd0));
        p.drawRoundedRect(box.adjusted(1, 2, -1, -2), 4, 4);
        if (row == 2) {
          // The opened position.
          p.setPen(QPen(kOrange, 1.6, Qt::DashLine));
          p.setBrush(Qt::NoBrush);
          // Widening the box by 4 cells (1 + 4 × 34 = 137 px) to the right makes the dashed
          // outline enclose the whole third line.
          p.drawRoundedRect(box.adjusted(-1, 0, 1 + 4 * cell, 0), 5, 5);
        }
      }
      p.setPen(col == 0 ? kSealRed : kInk);
      p.setFont(verse);
      p.drawText(box, Qt::AlignCenter, lines[row].mid(col, 1));
    }
  }

  // The bubble of candidates for the third hidden position.
  const QRectF bubble(284, 92, 250, 214);
  QPainterPath shape;
  shape.addRoundedRect(bubble, 12, 12);
  QPainterPath tail;
  // tailY is the middle of row 2's cell: 88 + 20 + 92 + 20 = 220. The bubble's tail therefore
  // points at the opened line. It reaches 6 px past the slip's right edge.
  const qreal tailY = slip.top() + 20 + 2 * 46 + 20;
  tail.moveTo(bubble.left() + 1, tailY - 14);
  tail.lineTo(slip.right() + 6, tailY);
  tail.lineTo(bubble.left() + 1, tailY + 8);
  tail.closeSubpath();
  // Uniting the tail with the rounded rectangle gives one outline, so the orange border runs
  // around both with no seam between them.
  shape = shape.united(tail);
  p.setPen(QPen(kOrange, 2));
  p.setBrush(QColor(0xff, 0xfb, 0xf2));
  p.drawPath(shape);
  p.setPen(kDeepOrange);
  p.setFont(Font(kSans, 14, QFont::Bold));
  p.drawText(QRectF(bubble.left() + 16, bubble.top() + 10, 220, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("“小”字位置的候选诗句："));
  const QString candidates[] = {QStringLiteral("小山秋桂馥"), QStringLiteral("小时不识月"),
                                QStringLiteral("小苑花台间"), QStringLiteral("小妇教鹦鹉"),
                                QStringLiteral("小臣同百兽")};
  p.setFont(Font(kSerif, 18));
  // Five candidates are listed 30 px apart. The first, the same line shown opened in the slip, is
  // highlighted blue with white text. An ellipsis at top + 190 signals that the list continues.
  for (int i = 0; i < 5; ++i) {
    const QRectF row(bubble.left() + 22, bubble.top() + 40 + i * 30, 206, 28);
    if (i == 0) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x2f, 0x6f, 0xc0));
      p.drawRoundedRect(row.adjusted(-6, 0, 6, 0), 4, 4);
      p.setPen(Qt::white);
    } else {
      p.setPen(kInk);
    }
    p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, candidates[i]);
  }
  p.setPen(QColor(0x99, 0x88, 0x70));
  p.setFont(Font(kSerif, 18));
  p.drawText(QRectF(bubble.left() + 22, bubble.top() + 190, 206, 20), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("……"));

  // What it means.
  p.setPen(kInk);
  p.setFont(Font(kSans, 15));
  p.drawText(QRectF(24, 316, 514, 24), Qt::AlignCenter, QStringLiteral("每个藏头位置都有众多诗句可供选择"));
  p.setPen(QColor(0x77, 0x6a, 0x5a));
  p.setFont(Font(kSans, 13));
  p.drawText(QRectF(24, 342, 514, 22), Qt::AlignCenter,
             QStringLiteral("在左侧列表中逐句挑选，点“确认选择”组合出最满意的藏头诗"));
  return image;
}

// "分享到" and four share buttons, 135 x 24.
QImage SharePicture() {
  // A 46 px label is followed by four 20 px tiles at a 22 px pitch starting at x = 48. The last
  // tile ends at 48 + 66 + 20 = 134, inside the 135 px width.
  QImage image = NewImage(135, 24);
  QPainter p(&image);
  Begin(p);
  p.setPen(kInk);
  p.setFont(Font(kSans, 12));
  p.drawText(QRectF(0, 0, 46, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("分享到"));
  const struct {
    QColor colour;
    const char16_t* glyph;
  } services[] = {{QColor(0xe0, 0x3a, 0x2a), u"微"},
                  {QColor(0xf0, 0xa8, 0x1c), u"空"},
                  {QColor(0x2f, 0x7c, 0xd0), u"人"},
                  {QColor(0x3a, 0x9a, 0x4a), u"豆"}};
  for (int i = 0; i < 4; ++i) {
    const QRectF tile(48 + i * 22, 2, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(services[i].colour);
    p.drawRoundedRect(tile, 4, 4);
    p.setPen(Qt::white);
    p.setFont(Font(kSans, 12, QFont::Bold));
    // Each glyph is a char16_t literal, turned into a QString with fromUtf16.
    p.drawText(tile, Qt::AlignCenter, QString::fromUtf16(services[i].glyph));
  }
  return image;
}

// ---- Web-page window toolbar pictures (24 x 24) ---------------------------

QImage WebHome() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A house with a red roof and a door.
  p.setPen(QPen(QColor(0x8a, 0x5a, 0x2a), 1));
  p.setBrush(QColor(0xf6, 0xea, 0xcf));
  p.drawRect(QRectF(5.5, 11.5, 13, 9));
  p.setPen(QPen(QColor(0x8c, 0x17, 0x17), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(0xd8, 0x34, 0x2a));
  p.drawPolygon(QPolygonF({QPointF(2.5, 12.5), QPointF(12, 3), QPointF(21.5, 12.5)}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x8e, 0x57, 0x22));
  p.drawRect(QRectF(10, 14.5, 4, 6));
  return image;
}

// A round green button with an arrow pointing left (or right when mirrored).
QImage WebArrow(bool forward) {
  // The circle and its gradient are drawn before any mirroring, so the highlight stays at upper
  // left in both directions.
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  QRadialGradient green(QPointF(10, 8), 13);
  green.setColorAt(0, QColor(0x7c, 0xd1, 0x6b));
  green.setColorAt(1, QColor(0x2f, 0x8a, 0x2a));
  p.setPen(QPen(QColor(0x23, 0x6b, 0x1f), 1));
  p.setBrush(green);
  p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
  // Only the arrow is flipped: translate(24,0) with scale(−1,1) maps x to 24 − x. The tip at 7.5
  // therefore lands at 16.5, pointing right.
  if (forward) {
    p.translate(24, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(7.5, 12), QPointF(17, 12));
  p.drawLine(QPointF(11.5, 7.5), QPointF(7.5, 12));
  p.drawLine(QPointF(11.5, 16.5), QPointF(7.5, 12));
  return image;
}

// Paper goes in at the top, the grey body sits in the middle, and an output sheet with two text
// lines comes out at the bottom. A green dot marks the power light.
QImage WebPrint() {
  QImage image = NewImage(24, 24);
  QPainter p(&image);
  Begin(p);
  // A printer with a sheet coming out.
  p.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 2.5, 11, 8));
  QLinearGradient body(0, 9, 0, 18);
  body.setColorAt(0, QColor(0x9a, 0xa4, 0xb0));
  body.setColorAt(1, QColor(0x5a, 0x64, 0x70));
  p.setPen(QPen(QColor(0x3c, 0x44, 0x4e), 1));
  p.setBrush(body);
  p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
  p.setPen(QPen(QColor(0x8a, 0x8a, 0x8a), 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 15.5, 11, 6));
  p.setPen(QPen(kInk, 0.8));
  p.drawLine(QPointF(8.5, 17.8), QPointF(15.5, 17.8));
  p.drawLine(QPointF(8.5, 19.6), QPointF(13.5, 19.6));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x7c, 0xd1, 0x6b));
  p.drawEllipse(QPointF(18.5, 12.5), 1, 1);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  // The platform plugin is chosen when QGuiApplication is constructed, so the variable must be set
  // first. This lets the tool run without a display; a QGuiApplication is still needed for font
  // and text rendering.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // A missing folder argument exits with status 2. Write failures later exit with 1.
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_pictures OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // mkpath creates the folder and any missing parents. Its result is not checked; a failure shows
  // up as save errors below.
  QDir().mkpath(out.path());
  // Every picture is rendered while this array is initialised, before any file is written.
  const struct {
    const char* name;
    QImage image;
  } pictures[] = {
      {"smart_random_banner.png", Banner(QStringLiteral("智能随机模式"), QStringLiteral("一键生成数百首藏头诗"))},
      {"custom_combination_banner.png", Banner(QStringLiteral("自选组合模式"), QStringLiteral("逐句挑选  随心组合"))},
      {"decoration.png", Decoration()},
      {"small_icon.png", CharacterTile(16, QStringLiteral("诗"), false)},
      {"app_icon_48.png", CharacterTile(48, QStringLiteral("诗"), false)},
      {"poem_row.png", RowIcon()},
      {"tool_archive.png", ToolArchive()},
      {"tool_lookup.png", ToolLookup()},
      {"tool_dictionary.png", ToolDictionary()},
      {"tool_card.png", ToolCard()},
      {"tool_help.png", ToolHelp()},
      {"tool_exit.png", ToolExit()},
      {"custom_demo.png", DemoPicture()},
      {"share_to.png", SharePicture()},
      {"web_home.png", WebHome()},
      {"web_back.png", WebArrow(false)},
      {"web_forward.png", WebArrow(true)},
      {"web_print.png", WebPrint()},
      {"card_background_1.jpg", CardBackground(1)},
      {"card_background_2.jpg", CardBackground(2)},
      {"card_background_3.jpg", CardBackground(3)},
      {"card_background_4.jpg", CardBackground(4)},
      {"card_background_5.jpg", CardBackground(5)},
  };
  int failures = 0;
  for (const auto& picture : pictures) {
    const QString path = out.filePath(QString::fromLatin1(picture.name));
    // The file extension chooses the format: ".jpg" saves JPEG at quality 90, and anything else
    // saves PNG with default settings (−1).
    const bool jpeg = path.endsWith(QStringLiteral(".jpg"));
    // A failed save is counted and the loop moves on, so the remaining pictures are still written.
    if (!picture.image.save(path, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
