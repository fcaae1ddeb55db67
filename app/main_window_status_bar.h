#pragma once
// A status bar of fixed-width parts, as the main window's form has them.
// Parts that do not fit the window are cut off at its right edge.
#include <QList>
#include <QStatusBar>

class QLabel;

namespace lunavex {

class PartStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  PartStatusBar(const QList<int>& partWidths, QWidget* parent = nullptr);

  int PartCount() const { return static_cast<int>(parts_.size()); }
  int PartWidth(int part) const;
  QString PartText(int part) const;
  void SetPartText(int part, const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceParts();
  QList<QLabel*> parts_;
  QList<int> widths_;
};

}  // namespace lunavex
