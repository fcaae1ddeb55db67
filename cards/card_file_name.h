#pragma once
// The file name proposed for a saved card: "藏头诗_" + the date + "_" + a
// counter that restarts every day, kept in the settings file.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace lunavex {

// Year in decimal, the other parts padded to two digits. Dashed: year-month-
// day; otherwise all parts: the six parts run together; otherwise year,
// month and day run together.
QString FormatDateText(const QDateTime& when, bool allParts, bool dashed);

// The stored date of the counter: year + "年" + month + "月" + day + "日",
// without leading zeros.
QString CardCounterDateText(const QDate& date);

struct CardFileName {
  QString Part;         // e.g. "2017_07_31_3"
  bool Stored = false;  // the two counter keys were written
};

// The date-and-counter part for now, which is read once by the caller. Counts
// the name in "图片保存日期" and "后缀编号"; the number stays in 1..INT_MAX.
CardFileName NextCardFileName(const QDateTime& now);

// "藏头诗_" + part.
QString ProposedCardFileName(const QString& part);

// An absolute path (the file dialog returned a chosen file).
bool IsFullPath(const QString& text);

}  // namespace lunavex
