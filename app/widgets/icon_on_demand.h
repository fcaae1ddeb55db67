#pragma once
// An icon whose picture file is read when the icon is first drawn or asked
// for its sizes, not when it is made: a form's toolbar and menu icons then
// cost nothing before its window is on screen.
#include <QIcon>
#include <QString>

namespace lunavex {

QIcon IconOnDemand(const QString& path);

}  // namespace lunavex
