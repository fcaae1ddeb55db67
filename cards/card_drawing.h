#pragma once
// Drawing a card: the poem block over the background picture, one row per
// line, the hidden character of each line in a colour of its own, centred on
// the canvas or placed at a drop point; and the extra texts lying over it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace lunavex {

// The list text that names no face and no size.
extern const QString kCardDefaultChoice;  // "系统默认"

// The installed family drawn for a face name: the default face for
// "系统默认" (or ""), the installed serif CJK face for "宋体", else the name.
QString CardFamilyFor(const QString& face);

// Sizes are points at 96 dots per inch, so a size gives the same pixels on
// every screen: 9 points (12 pixels) when the size is 0.
constexpr int kCardDefaultPointSize = 9;
int CardPixelSize(int pointSize);

struct CardTextStyle {
  QString Face = kCardDefaultChoice;
  int Size = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

// The font a card's poem is written in.
QFont CardFont(const CardTextStyle& style);

struct CardRequest {
  QString PoemText;  // lines joined by CRLF, as in the poem box
  QString ModeText;
  CardTextStyle Style;
  QColor HiddenColour = QColor(255, 255, 0);
  QColor OtherColour = QColor(255, 255, 255);
  int OffsetX = 0;  // drop point; used only when both are non-zero
  int OffsetY = 0;
  QImage Background;
  QSize CanvasSize;
};

// One character where it is written: its cell's top-left corner and size.
struct CardGlyph {
  QString Text;
  QRect Cell;
  int Line = 0;      // 1-based
  int Position = 0;  // 1-based within the line
  bool Hidden = false;
};

struct CardLayout {
  QFont Font;
  QPoint Start;  // top-left corner of the block
  int LineCount = 0;
  QList<CardGlyph> Glyphs;
};

// Where every character of the cleaned poem goes. The block is centred with
// the cell of "一" in the font actually used; rows advance by its height and
// characters by their own width.
CardLayout LayoutCard(const CardRequest& request);

// Clears the canvas to the background picture (at the top-left corner in its
// own size, white where it does not reach) and writes the laid-out poem.
void PaintCard(QPainter& painter, const CardRequest& request, const CardLayout& layout);

// The card as an image of the canvas size (96 dots per inch).
QImage RenderCard(const CardRequest& request);

// An extra text on the card: a box (the label's place over the canvas) whose
// text is written left-aligned and vertically centred.
struct CardExtraText {
  QString Text;
  QString Face = kCardDefaultChoice;  // "系统默认" gives "宋体"
  int Size = 0;                       // 0 gives 10
  QColor Colour = QColor(255, 255, 0);
  QRect Box;  // in canvas coordinates
};
constexpr int kExtraTextDefaultPointSize = 10;
QFont ExtraTextFont(const CardExtraText& text);
void PaintExtraText(QPainter& painter, const CardExtraText& text, QPoint origin);

// The card with the visible extra texts written over it.
QImage ComposeCardSnapshot(const QImage& card, const QList<CardExtraText>& extras);

}  // namespace lunavex
