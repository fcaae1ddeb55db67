// The built-in card backgrounds: dark enough in the middle for light text.
#include "card_backgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace {

// Applied by every background before drawing. Antialiasing smooths the curves and ellipses, and
// SmoothPixmapTransform filters the drawing done under rotate and scale.
void Smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The canvas is opaque RGB32 and filled black first, so any pixel a background leaves unpainted
// comes out black. A background drawn with translucent colours therefore blends over black.
QImage Canvas(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

// Draws two nested rectangles inset 10 px (3 px pen) and 17 px (1 px pen) from the area's edges.
// One scroll path is then stamped at each corner of the inner rectangle. Corner i is rotated by
// 90·i degrees: top-left 0, top-right 90, bottom-right 180, bottom-left 270. This turns the path's
// local +x and +y toward the inside at every corner. For example, at top-right local (34,0) maps
// to 34 px down.
void GoldFrame(QPainter& p, const QRectF& area, const QColor& gold) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(gold, 3));
  p.drawRect(area.adjusted(10, 10, -10, -10));
  p.setPen(QPen(gold, 1));
  p.drawRect(area.adjusted(17, 17, -17, -17));
  // Corner scrolls.
  const QPointF corners[] = {area.topLeft() + QPointF(17, 17), area.topRight() + QPointF(-17, 17),
                             area.bottomRight() + QPointF(-17, -17), area.bottomLeft() + QPointF(17, -17)};
  for (int i = 0; i < 4; ++i) {
    // Saving and restoring around each corner keeps one corner's translate and rotate from adding
    // to the next.
    p.save();
    p.translate(corners[i]);
    p.rotate(90.0 * i);
    p.setPen(QPen(gold, 2));
    QPainterPath scroll;
    scroll.moveTo(0, 34);
    scroll.cubicTo(8, 20, 20, 8, 34, 0);
    scroll.moveTo(6, 6);
    scroll.addEllipse(QPointF(12, 12), 6, 6);
    p.drawPath(scroll);
    p.restore();
  }
}

// The lantern is drawn in a local frame whose origin is the top of its gold cap. The cord runs
// from y = -40 to 0, the body from 4 to 44, the caps at 0–6 and 42–48, and the tassels end at 70.
// At scale 1.0 it therefore spans 110 px from cord top to tassel tip.
void Lantern(QPainter& p, QPointF top, qreal scale) {
  p.save();
  p.translate(top);
  p.scale(scale, scale);
  p.setPen(QPen(QColor(0xe8, 0xc0, 0x5a), 1.5));
  p.drawLine(QPointF(0, -40), QPointF(0, 0));
  QRadialGradient body(QPointF(-6, 22), 34);
  body.setColorAt(0, QColor(0xff, 0x5a, 0x3a));
  body.setColorAt(1, QColor(0xb0, 0x10, 0x10));
  p.setBrush(body);
  p.setPen(QPen(QColor(0x7a, 0x08, 0x08), 1));
  p.drawEllipse(QRectF(-26, 4, 52, 40));
  p.setPen(QPen(QColor(0xe8, 0xc0, 0x5a), 1));
  // Draws five gold ribs for k = -2..2. Each arc's box is centred on x = 0, with left edge -6|k|-4
  // and width 8+12|k|. Each arc starts at the top (90°, in Qt's 1/16-degree units) and sweeps
  // 180°. For k < 0 the span is positive, so the rib bows left; otherwise it bows right. Example:
  // k = ±2 gives a box from -16 to 16.
  for (int k = -2; k <= 2; ++k)
    p.drawArc(QRectF(-12.0 * std::abs(k) / 2 - 4, 4, 8 + 12.0 * std::abs(k), 40), 90 * 16, 180 * 16 * (k < 0 ? 1 : -1));
  p.setBrush(QColor(0xe8, 0xc0, 0x5a));
  p.drawRect(QRectF(-12, 0, 24, 6));
  p.drawRect(QRectF(-12, 42, 24, 6));
  p.setPen(QPen(QColor(0xff, 0xc8, 0x40), 1.2));
  // Seven tassel threads fan out: they are 2.5 apart at y = 48 and 3.2 apart at y = 70. So k = ±3
  // spans ±7.5 at the top and ±9.6 at the tip.
  for (int k = -3; k <= 3; ++k) p.drawLine(QPointF(k * 2.5, 48), QPointF(k * 3.2, 70));
  p.restore();
}

QImage Festive() {
  QImage image = Canvas(604, 488);
  QPainter p(&image);
  Smooth(p);
  // The red glow is centred at (302,260), just below the middle of the 604×488 canvas, and darkens
  // toward the edges.
  QRadialGradient red(QPointF(302, 260), 380);
  red.setColorAt(0, QColor(0xa8, 0x14, 0x14));
  red.setColorAt(1, QColor(0x4a, 0x04, 0x06));
  p.fillRect(image.rect(), red);
  // Faint pattern of interlocking rings.
  p.setPen(QPen(QColor(255, 200, 120, 22), 1));
  // Rings sit on a 28 px grid with radius 14, so neighbours touch. Alternate rows start 14 px in,
  // since (y/28)%2 is 1 on odd rows; the row at y = 28 begins at x = 14.
  for (int y = 0; y < 488; y += 28) {
    for (int x = (y / 28 % 2) * 14; x < 604; x += 28) p.drawEllipse(QPointF(x, y), 14, 14);
  }
  // The fixed seed makes the sparkles land in the same places on every run. bounded(n) yields
  // 0..n-1, so alpha is 60..179, x is 0..603 and y is 0..487.
  QRandomGenerator random(11);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 90; ++i) {
    p.setBrush(QColor(0xff, 0xd0, 0x60, 60 + random.bounded(120)));
    p.drawEllipse(QPointF(random.bounded(604), random.bounded(488)), 1.2, 1.2);
  }
  // The frame and lanterns come after the pattern and sparkles so they paint over them. The
  // lanterns hang 70 px in from each side, since 534 = 604 − 70.
  GoldFrame(p, QRectF(image.rect()), QColor(0xe8, 0xc0, 0x5a));
  Lantern(p, QPointF(70, 62), 1.0);
  Lantern(p, QPointF(534, 62), 1.0);
  return image;
}

QImage Moonlight() {
  QImage image = Canvas(472, 373);
  QPainter p(&image);
  Smooth(p);
  QLinearGradient sky(0, 0, 0, 373);
  sky.setColorAt(0, QColor(0x07, 0x0d, 0x2a));
  sky.setColorAt(0.7, QColor(0x16, 0x24, 0x52));
  sky.setColorAt(1, QColor(0x2a, 0x33, 0x5e));
  p.fillRect(image.rect(), sky);
  QRandomGenerator random(23);
  p.setPen(Qt::NoPen);
  // Stars are placed only in the top 250 rows, above where the hills start. Their radius is 0.5 to
  // 1.4 in steps of 0.1.
  for (int i = 0; i < 140; ++i) {
    p.setBrush(QColor(255, 255, 240, 80 + random.bounded(170)));
    const qreal r = 0.5 + random.bounded(10) / 10.0;
    p.drawEllipse(QPointF(random.bounded(472), random.bounded(250)), r, r);
  }
  // The soft halo of radius 90 fades to fully transparent. The moon disc of radius 36 is drawn on
  // the same centre, then two darker patches are drawn inside it, at most 12 px off centre.
  QRadialGradient glow(QPointF(378, 78), 90);
  glow.setColorAt(0, QColor(255, 250, 210, 120));
  glow.setColorAt(1, QColor(255, 250, 210, 0));
  p.setBrush(glow);
  p.drawEllipse(QPointF(378, 78), 90, 90);
  p.setBrush(QColor(0xfb, 0xf3, 0xcf));
  p.drawEllipse(QPointF(378, 78), 36, 36);
  p.setBrush(QColor(0xe9, 0xdf, 0xb4));
  p.drawEllipse(QPointF(366, 70), 7, 6);
  p.drawEllipse(QPointF(390, 92), 5, 4);
  // Hills.
  QPainterPath far;
  // Each hill outline is closed down along the bottom edge (y = 373) so its fill covers everything
  // below the ridge. The darker near range is drawn after the far one and overlaps it.
  far.moveTo(0, 300);
  far.cubicTo(90, 250, 160, 280, 240, 262);
  far.cubicTo(320, 245, 400, 290, 472, 270);
  far.lineTo(472, 373);
  far.lineTo(0, 373);
  p.setBrush(QColor(0x1d, 0x25, 0x44));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(0, 340);
  near.cubicTo(120, 300, 200, 330, 300, 320);
  near.cubicTo(380, 312, 430, 340, 472, 330);
  near.lineTo(472, 373);
  near.lineTo(0, 373);
  p.setBrush(QColor(0x0c, 0x11, 0x24));
  p.drawPath(near);
  // A pine branch from the left edge.
  p.setPen(QPen(QColor(0x0a, 0x0e, 0x1c), 5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, 40), QPointF(120, 70));
  p.setPen(QPen(QColor(0x0a, 0x0e, 0x1c), 1.5));
  // Thirty needle pairs are spaced along the branch. The base (4i, 40+i) has slope 1/4, the same
  // as the branch from (0,40) to (120,70), so i = 29 lands at (116,69) near the branch's end.
  for (int i = 0; i < 30; ++i) {
    const QPointF base(4 * i, 40 + i);
    p.drawLine(base, base + QPointF(10, -16));
    p.drawLine(base, base + QPointF(12, 14));
  }
  return image;
}

// Five petals are placed at 72° steps starting at −90°, which points straight up because y grows
// downward. Each petal has radius 0.55r and is centred 0.62r from c; a yellow centre of 0.22r goes
// on top. For r = 8, petals have radius 4.4 at distance 4.96.
void Blossom(QPainter& p, QPointF c, qreal r, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (int k = 0; k < 5; ++k) {
    const qreal a = (k * 72 - 90) * M_PI / 180;
    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.62, r * 0.55, r * 0.55);
  }
  p.setBrush(QColor(0xff, 0xe0, 0x70));
  p.drawEllipse(c, r * 0.22, r * 0.22);
}

QImage PlumBlossom() {
  QImage image = Canvas(600, 400);
  QPainter p(&image);
  Smooth(p);
  QLinearGradient ground(0, 0, 600, 400);
  ground.setColorAt(0, QColor(0x2b, 0x1d, 0x2e));
  ground.setColorAt(1, QColor(0x4a, 0x2a, 0x3a));
  p.fillRect(image.rect(), ground);
  struct Branch {
    QPointF from, c1, c2, to;
    qreal width;
  };
  // Each branch is one cubic Bézier (from, two controls, to) stroked at its own width. Several
  // branches start at another's end point, e.g. (380,90) and (150,300), so they read as one joined
  // limb.
  const Branch branches[] = {
      {{600, 30}, {520, 60}, {470, 40}, {380, 90}, 9},    {{470, 50}, {450, 20}, {430, 10}, {400, 0}, 4},
      {{380, 90}, {330, 110}, {300, 100}, {250, 130}, 5}, {{0, 380}, {60, 330}, {90, 350}, {150, 300}, 10},
      {{90, 345}, {100, 300}, {80, 280}, {70, 240}, 4},   {{150, 300}, {190, 290}, {210, 260}, {240, 250}, 4},
  };
  for (const Branch& b : branches) {
    QPainterPath path(b.from);
    path.cubicTo(b.c1, b.c2, b.to);
    p.setPen(QPen(QColor(0x14, 0x0c, 0x0c), b.width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  }
  QRandomGenerator random(5);
  const QPointF clusters[] = {{520, 50}, {440, 70}, {380, 90}, {300, 105}, {252, 128},
                              {420, 18}, {60, 340}, {75, 250}, {150, 300}, {235, 252}};
  // Each cluster gets three blossoms jittered by -15..14 in x and -12..11 in y. Each blossom has
  // radius 6..10 and a pink level of 150..229, with the green channel 40 below it. All of these
  // draws come from one generator, so the cluster order fixes the whole picture.
  for (const QPointF& c : clusters) {
    for (int i = 0; i < 3; ++i) {
      const QPointF at = c + QPointF(random.bounded(30) - 15, random.bounded(24) - 12);
      const int pink = 150 + random.bounded(80);
      Blossom(p, at, 6 + random.bounded(5), QColor(0xf4, pink - 40, pink, 230));
    }
  }
  // Falling petals.
  for (int i = 0; i < 24; ++i) {
    // The falling petals continue the same random sequence after the blossoms. Drawing blossoms in
    // a different order would move the petals too.
    p.setBrush(QColor(0xf2, 0xa6, 0xc4, 120 + random.bounded(100)));
    p.drawEllipse(QPointF(random.bounded(600), random.bounded(400)), 3, 2);
  }
  return image;
}

QImage Mountains() {
  QImage image = Canvas(638, 424);
  QPainter p(&image);
  Smooth(p);
  QLinearGradient sky(0, 0, 0, 424);
  sky.setColorAt(0, QColor(0x13, 0x3a, 0x4f));
  sky.setColorAt(1, QColor(0x2f, 0x5d, 0x6b));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xf0, 0xc8, 0x7a, 200));
  p.drawEllipse(QPointF(120, 90), 28, 28);
  const QColor layers[] = {QColor(0x3f, 0x6e, 0x78), QColor(0x2a, 0x52, 0x5e), QColor(0x1a, 0x38, 0x44),
                           QColor(0x0d, 0x22, 0x2c)};
  QRandomGenerator random(17);
  // Four ridges are drawn back to front, with bases at 200, 255, 310 and 365 and darker colours
  // toward the front. Each 40 px step puts a quadratic control 30 px plus up to (59−8l) px above
  // the base, then ends up to 19 px above the base. The front ridge (l = 3) therefore rises 30..65
  // px.
  for (int l = 0; l < 4; ++l) {
    QPainterPath ridge;
    const qreal base = 200 + l * 55;
    ridge.moveTo(0, base);
    for (int x = 0; x <= 638; x += 40) {
      const qreal peak = base - 30 - random.bounded(60 - l * 8);
      ridge.quadTo(x + 20, peak, x + 40, base - random.bounded(20));
    }
    ridge.lineTo(638, 424);
    ridge.lineTo(0, 424);
    p.setBrush(layers[l]);
    p.drawPath(ridge);
    // Mist over the foot of each range.
    QLinearGradient mist(0, base - 10, 0, base + 40);
    mist.setColorAt(0, QColor(255, 255, 255, 0));
    mist.setColorAt(0.5, QColor(220, 235, 240, 40));
    mist.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, base - 10, 638, 50), mist);
  }
  // Two birds.
  p.setPen(QPen(QColor(0x0d, 0x22, 0x2c), 1.6));
  p.setBrush(Qt::NoBrush);
  // Each bird is two quadratic humps, 12 px each, for a 24 px wingspan.
  for (const QPointF b : {QPointF(480, 80), QPointF(505, 96)}) {
    QPainterPath bird(b);
    bird.quadTo(b + QPointF(7, -6), b + QPointF(12, 0));
    bird.quadTo(b + QPointF(17, -6), b + QPointF(24, 0));
    p.drawPath(bird);
  }
  return image;
}

QImage SunsetWaves() {
  QImage image = Canvas(700, 328);
  QPainter p(&image);
  Smooth(p);
  QLinearGradient sky(0, 0, 0, 328);
  sky.setColorAt(0, QColor(0x2c, 0x12, 0x4a));
  sky.setColorAt(0.55, QColor(0x8a, 0x2c, 0x4c));
  sky.setColorAt(1, QColor(0xd8, 0x6a, 0x3a));
  p.fillRect(image.rect(), sky);
  p.setPen(Qt::NoPen);
  // The sun glow is centred at y = 250, so the wave bands starting at y = 240 cover its lower
  // half.
  QRadialGradient sun(QPointF(560, 250), 70);
  sun.setColorAt(0, QColor(0xff, 0xd8, 0x8a));
  sun.setColorAt(1, QColor(0xff, 0x9a, 0x4a, 0));
  p.setBrush(sun);
  p.drawEllipse(QPointF(560, 250), 70, 70);
  // Six wave bands start 16 px apart from y = 240. Each 50 px period puts its controls 8 px above
  // and then 8 px below the base. The colour steps with the band index: band 5 is (0x32,0x1f,0x2b)
  // at alpha 200.
  for (int band = 0; band < 6; ++band) {
    QPainterPath wave;
    const qreal base = 240 + band * 16;
    wave.moveTo(0, base);
    for (int x = 0; x < 700; x += 50) {
      wave.quadTo(x + 12.5, base - 8, x + 25, base);
      wave.quadTo(x + 37.5, base + 8, x + 50, base);
    }
    wave.lineTo(700, 328);
    wave.lineTo(0, 328);
    p.setBrush(QColor(0x1e + band * 4, 0x10 + band * 3, 0x3a - band * 3, 200));
    p.drawPath(wave);
  }
  QRandomGenerator random(29);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x1a, 0x0c, 0x2a), 1.5));
  // Five birds are scattered in the upper right, with x from 420 to 619 and y from 40 to 129, each
  // 20 px wide.
  for (int i = 0; i < 5; ++i) {
    const QPointF b(420 + random.bounded(200), 40 + random.bounded(90));
    QPainterPath bird(b);
    bird.quadTo(b + QPointF(6, -5), b + QPointF(10, 0));
    bird.quadTo(b + QPointF(14, -5), b + QPointF(20, 0));
    p.drawPath(bird);
  }
  return image;
}

}  // namespace

// Numbers 1 to 5 select a background. Any other number returns a default-constructed, null QImage.
QImage CardBackground(int number) {
  switch (number) {
    case 1:
      return Festive();
    case 2:
      return Moonlight();
    case 3:
      return PlumBlossom();
    case 4:
      return Mountains();
    case 5:
      return SunsetWaves();
    default:
      return {};
  }
}
