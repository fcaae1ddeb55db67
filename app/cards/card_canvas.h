#pragma once
// The card canvas: shows the latest drawn card over the background picture.
// A left press turns the cursor into the four-way arrow; the release that
// follows it reports the drop point in canvas coordinates.
#include <QImage>
#include <QWidget>

namespace lunavex {

class CardCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit CardCanvas(QWidget* parent = nullptr);

  void SetBackground(const QImage& picture);
  const QImage& Background() const { return background_; }
  void SetCard(const QImage& card);
  const QImage& Card() const { return card_; }
  // What the canvas shows, as an image of its size.
  QImage Picture() const;

 signals:
  void Dropped(QPoint point);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage background_;
  QImage card_;
  bool dragging_ = false;
};

}  // namespace lunavex
