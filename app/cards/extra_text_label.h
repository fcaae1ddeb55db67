#pragma once
// An extra text lying over the card canvas. It paints its text as the saved
// card shows it, and the user drags it with the left mouse button (the new
// place is not stored: a new card window has the design place).
#include <QWidget>

#include "cards/card_drawing.h"

namespace lunavex {

class ExtraTextLabel : public QWidget {
  Q_OBJECT
  // The form's design text.
  Q_PROPERTY(QString text READ Text WRITE SetText)

 public:
  explicit ExtraTextLabel(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const { return text_.Text; }
  void SetFace(const QString& face);
  QFont Font() const { return ExtraTextFont(text_); }
  void SetSize(int size);
  void SetColour(const QColor& colour);
  QColor Colour() const { return text_.Colour; }
  // The text, face, size and colour; the box is left to the caller.
  CardExtraText Content() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CardExtraText text_;
  bool dragging_ = false;
  QPoint grab_;
};

}  // namespace lunavex
