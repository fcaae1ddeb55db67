/*
 * Builds the dated, counted part of a saved card's file name. NextCardFileName keeps a day and a
 * counter in two settings keys: on a new day the counter is reset to 0, then it is read, increased
 * and written back, and Stored reports whether every write succeeded.
 */
#include "cards/card_file_name.h"

#include <QDir>

#include <limits>

#include "core/settings_file.h"

namespace lunavex {
namespace {

const QString kDateKey = QStringLiteral("图片保存日期");
const QString kCounterKey = QStringLiteral("后缀编号");

// Pads to two digits with a leading zero: 7 gives "07"; values above 99 keep all their digits.
QString Two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString FormatDateText(const QDateTime& when, bool allParts, bool dashed) {
  const QDate d = when.date();
  const QTime t = when.time();
  const QString year = QString::number(d.year());
  // dashed takes precedence over allParts.
  if (dashed) return year + u'-' + Two(d.month()) + u'-' + Two(d.day());
  if (allParts) {
    return year + Two(d.month()) + Two(d.day()) + Two(t.hour()) + Two(t.minute()) + Two(t.second());
  }
  return year + Two(d.month()) + Two(d.day());
}

QString CardCounterDateText(const QDate& date) {
  return QString::number(date.year()) + QStringLiteral("年") + QString::number(date.month()) + QStringLiteral("月") +
         QString::number(date.day()) + QStringLiteral("日");
}

CardFileName NextCardFileName(const QDateTime& now) {
  CardFileName result;
  result.Stored = true;
  const QString today = CardCounterDateText(now.date());
  if (ReadSetting(kDateKey, QString()) != today) {
    // WriteSetting is evaluated before the &&, so every write is attempted even after a failure,
    // while Stored stays false once any write fails.
    result.Stored = WriteSetting(kCounterKey, QStringLiteral("0")) && result.Stored;
    result.Stored = WriteSetting(kDateKey, today) && result.Stored;
  }
  // Names count from 1; a stored count at the end of the range, or below 0,
  // starts again at 1.
  const int stored = ReadIntSetting(kCounterKey, 0);
  const int n = stored >= 0 && stored < std::numeric_limits<int>::max() ? stored + 1 : 1;
  result.Stored = WriteSetting(kCounterKey, QString::number(n)) && result.Stored;
  // Example: 31 July 2017 with a stored count of 2 gives "2017-07-31", then "2017_07_31" + "_3".
  result.Part = FormatDateText(now, false, true).replace(u'-', u'_') + u'_' + QString::number(n);
  return result;
}

QString ProposedCardFileName(const QString& part) { return QStringLiteral("藏头诗_") + part; }

// Relative paths and empty text are not full paths.
bool IsFullPath(const QString& text) { return !text.isEmpty() && QDir::isAbsolutePath(text); }

}  // namespace lunavex
