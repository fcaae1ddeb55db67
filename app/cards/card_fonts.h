#pragma once
// The usable font faces of the card windows and where the extra texts lie:
// program-wide values of the card window, read by the add-text window.
#include <QList>
#include <QPoint>
#include <QStringList>

namespace lunavex {

// The installed font families, in the font database's order.
QStringList EnumerateFontNames();

// The faces of the font lists: the enumerated ones without vertical-writing
// faces (names holding "@"). Refilled each time the card window opens.
QStringList& CardFontNames();
QStringList UsableFontNames(const QStringList& faces);

// Where the user last dragged each of the three extra texts (card window
// coordinates), kept for the next card window; empty until a drag.
QList<QPoint>& ExtraTextPlaces();

}  // namespace lunavex
