#pragma once
// A label that reacts to the left mouse button being pressed on it (the
// card window's links and the extra-text labels' neighbours).
#include <QLabel>

namespace lunavex {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

 signals:
  void Pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace lunavex
