/*
 * An icon engine holds only a file path and builds the real QIcon the first time it is drawn,
 * sized or changed. Every forwarding method goes through Icon(), which makes that icon on demand,
 * while isNull answers from the file alone until then.
 */
#include "app/widgets/pictures_on_demand.h"

#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace lunavex {
namespace {

class IconOnDemandEngine : public QIconEngine {
 public:
  explicit IconOnDemandEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    Icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    Icon().addFile(fileName, size, mode, state);
  }
  // Whether there is a picture is told by the file, without reading it.
  bool isNull() override { return icon_ ? icon_->isNull() : !QFileInfo(path_).isFile(); }
  QString key() const override { return QStringLiteral("IconOnDemand"); }
  // A clone copies the path and any icon already read.
  QIconEngine* clone() const override { return new IconOnDemandEngine(*this); }

 private:
  QIcon& Icon() {
    // The file is read here only, on the first use of the icon.
    if (!icon_) icon_.emplace(path_);
    return *icon_;
  }

  QString path_;
  std::optional<QIcon> icon_;
};

}  // namespace

// The QIcon takes ownership of the engine.
QIcon IconOnDemand(const QString& path) { return QIcon(new IconOnDemandEngine(path)); }

}  // namespace lunavex
