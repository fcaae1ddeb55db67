#pragma once
// Local wall-clock text, as the databases stamp rows ("yyyy-MM-dd HH:mm:ss").
// Texts of this form sort as the clock readings they show; unlike moments
// read back from them they stay right in the repeated hour of a fall-back.
#include <QDateTime>
#include <QString>

namespace testing_support {

// The clock reading of a date-time: a local one, or one read back from a
// stamp (held as UTC, as written).
inline QString WallClock(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The wall clock now, shifted by seconds.
inline QString WallClockNow(int seconds = 0) { return WallClock(QDateTime::currentDateTime().addSecs(seconds)); }

}  // namespace testing_support
