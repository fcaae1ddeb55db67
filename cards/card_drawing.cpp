/*
 * Lays out and paints a card in two steps. LayoutCard places every cleaned poem character in a
 * cell measured with the card font, and PaintCard fills white, draws the background at the corner
 * and writes each glyph in the hidden or other colour. RenderCard joins both on an RGB32 image at
 * 96 dots per inch, and ComposeCardSnapshot writes the extra texts over a finished card.
 */
#include "cards/card_drawing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

#include "cards/card_text.h"
#include "generation/title_clean.h"

namespace lunavex {
namespace {

const QString kDefaultFamily = QStringLiteral("Noto Sans CJK SC");
const QString kSongFamily = QStringLiteral("Noto Serif CJK SC");
const QString kSongFace = QStringLiteral("宋体");

// 96 dots per inch in dots per metre.
constexpr int kDotsPerMeter = 3780;

}  // namespace

const QString kCardDefaultChoice = QStringLiteral("系统默认");

QString CardFamilyFor(const QString& face) {
  // An empty face and the default choice both give the default family; any other name is passed
  // through unchanged.
  if (face.isEmpty() || face == kCardDefaultChoice) return kDefaultFamily;
  if (face == kSongFace) return kSongFamily;
  return face;
}

int CardPixelSize(int pointSize) {
  const int points = pointSize > 0 ? pointSize : kCardDefaultPointSize;
  // Example: 9 points × 96 / 72 = 12 pixels; 10 points gives 13.33, rounded to 13.
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont CardFont(const CardTextStyle& style) {
  QFont font(CardFamilyFor(style.Face));
  font.setPixelSize(CardPixelSize(style.Size));
  font.setBold(style.Bold);
  font.setItalic(style.Italic);
  font.setUnderline(style.Underline);
  font.setKerning(false);
  return font;
}

CardLayout LayoutCard(const CardRequest& request) {
  CardLayout layout;
  layout.Font = CardFont(request.Style);
  const QFontMetrics metrics(layout.Font);
  const QString one = QStringLiteral("一");
  // The width of "一" only centres the block; each character still advances by its own width below.
  const int cw = metrics.horizontalAdvance(one);
  const int ch = metrics.height();

  QList<QStringList> lines;
  for (const QString& line : SplitCardLines(CleanCardText(request.PoemText))) {
    lines << SplitTitleCharacters(line);
  }
  layout.LineCount = static_cast<int>(lines.size());
  // Only the first line's character count enters the horizontal centring, so longer later lines
  // are not centred.
  const int c1 = lines.isEmpty() ? 0 : static_cast<int>(lines.first().size());

  const double wc = request.CanvasSize.width();
  const double hc = request.CanvasSize.height();
  // Example: canvas width 400, cw 12 and a five-character first line give x = trunc(200 − 30) =
  // 170.
  int x = static_cast<int>(std::trunc(wc / 2 - cw * static_cast<double>(c1) / 2));
  int y = static_cast<int>(std::trunc(hc / 2 - ch * static_cast<double>(layout.LineCount) / 2));
  // A drop point replaces the centred start only when both offsets are non-zero; a 0 on either
  // axis keeps centring.
  if (request.OffsetX != 0 && request.OffsetY != 0) {
    x = request.OffsetX;
    y = request.OffsetY;
  }
  layout.Start = QPoint(x, y);

  // hidden holds one entry per line, indexed by i below; a position outside 1..N matches no j + 1,
  // so that line shows no hidden character.
  const QList<int> hidden = CardHiddenPositions(lines, request.ModeText);
  for (int i = 0; i < lines.size(); ++i) {
    int cx = x;
    for (int j = 0; j < lines[i].size(); ++j) {
      CardGlyph glyph;
      glyph.Text = lines[i][j];
      // Cells take each character's own advance, so they differ in width while every row shares
      // the font height.
      const int width = metrics.horizontalAdvance(glyph.Text);
      glyph.Cell = QRect(cx, y, width, ch);
      glyph.Line = i + 1;
      glyph.Position = j + 1;
      glyph.Hidden = glyph.Position == hidden[i];
      layout.Glyphs << glyph;
      cx += width;
    }
    y += ch;
  }
  return layout;
}

void PaintCard(QPainter& painter, const CardRequest& request, const CardLayout& layout) {
  painter.fillRect(QRect(QPoint(0, 0), request.CanvasSize), Qt::white);
  // The background is drawn at its own size from the corner; the white fill shows wherever it is
  // smaller than the canvas.
  if (!request.Background.isNull()) painter.drawImage(QPoint(0, 0), request.Background);
  painter.setFont(layout.Font);
  const int ascent = QFontMetrics(layout.Font).ascent();
  for (const CardGlyph& glyph : layout.Glyphs) {
    painter.setPen(glyph.Hidden ? request.HiddenColour : request.OtherColour);
    // drawText takes a baseline point, so the cell top is moved down by the ascent.
    painter.drawText(QPoint(glyph.Cell.left(), glyph.Cell.top() + ascent), glyph.Text);
  }
}

QImage RenderCard(const CardRequest& request) {
  // expandedTo keeps the image at least 1×1, since an empty size would give a null image that a
  // painter cannot open.
  QImage image(request.CanvasSize.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintCard(painter, request, LayoutCard(request));
  return image;
}

QFont ExtraTextFont(const CardExtraText& text) {
  // Unlike the poem font, the default choice gives the Song face here, and only face and size are
  // taken.
  QFont font(CardFamilyFor(text.Face == kCardDefaultChoice ? kSongFace : text.Face));
  font.setPixelSize(CardPixelSize(text.Size > 0 ? text.Size : kExtraTextDefaultPointSize));
  return font;
}

void PaintExtraText(QPainter& painter, const CardExtraText& text, QPoint origin) {
  painter.setFont(ExtraTextFont(text));
  painter.setPen(text.Colour);
  // Boxes are moved by origin; ComposeCardSnapshot passes (0, 0) because its boxes are already in
  // canvas coordinates.
  painter.drawText(text.Box.translated(origin), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text.Text);
}

QImage ComposeCardSnapshot(const QImage& card, const QList<CardExtraText>& extras) {
  // The returned image is painted on; card itself is left as it is, whatever its format.
  QImage image = card.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (const CardExtraText& text : extras) {
    // Empty texts are skipped, so their boxes leave no mark.
    if (!text.Text.isEmpty()) PaintExtraText(painter, text, QPoint(0, 0));
  }
  return image;
}

}  // namespace lunavex
