#pragma once
// Resource paths of the pictures of the reference browsers' own buttons.
#include <QString>

namespace lunavex {

QString ListPicture();
QString TreePicture();
QString SearchPicture();

}  // namespace lunavex
