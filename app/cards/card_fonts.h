#pragma once
// The usable font faces of the card windows: a program-wide list of the card
// window, read by the add-text window.
#include <QStringList>

namespace lunavex {

// The installed font families, in the font database's order.
QStringList EnumerateFontNames();

// The faces of the font lists: the enumerated ones without vertical-writing
// faces (names holding "@"). Refilled each time the card window opens.
QStringList& CardFontNames();
QStringList UsableFontNames(const QStringList& faces);

}  // namespace lunavex
