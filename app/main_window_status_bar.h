#pragma once
// A status bar of fixed-width parts, as the main window's form has them: the
// parts are the bar's labels, left to right, placed by the form. Parts that
// do not fit the window are cut off at its right edge.
#include <QList>
#include <QStatusBar>

class QLabel;

namespace lunavex {

class PartStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit PartStatusBar(QWidget* parent = nullptr);

  int PartCount() const { return static_cast<int>(Parts().size()); }
  int PartWidth(int part) const;
  QString PartText(int part) const;
  void SetPartText(int part, const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<QLabel*> Parts() const;
};

}  // namespace lunavex
