#pragma once
// Pictures read from their files when first used, not when made: a form's
// toolbar, menu and row icons and its hidden banners then cost nothing
// before its window is on screen.
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <utility>

namespace lunavex {

// An icon whose picture is read when it is first drawn or asked for its
// sizes; copies share the one read.
QIcon IconOnDemand(const QString& path);

// A picture read when it is first taken as a pixmap.
class PictureOnDemand {
 public:
  PictureOnDemand() = default;
  explicit PictureOnDemand(QString path) : path_(std::move(path)) {}
  PictureOnDemand& operator=(const QPixmap& picture) {
    picture_ = picture;
    path_.clear();
    return *this;
  }
  operator const QPixmap&() const {
    if (!path_.isEmpty()) picture_ = QPixmap(std::exchange(path_, QString()));
    return picture_;
  }

 private:
  mutable QString path_;
  mutable QPixmap picture_;
};

}  // namespace lunavex
