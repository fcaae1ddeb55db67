/*
 * Turns a stored archive row into the list's column texts: each CRLF in the poem becomes a space,
 * an empty mode becomes the default text, and a valid save time fills the column template with
 * month, day, hour and minute padded.
 */
#include "archive/archive_texts.h"

namespace lunavex {

// Pads only a single ASCII character, so "7" becomes "07" while "12" or one non-ASCII character
// stays as it is.
QString PadToTwoDigits(const QString& text) {
  // One byte in GBK is one ASCII character.
  return text.size() == 1 && text[0].unicode() < 0x80 ? QStringLiteral("0") + text : text;
}

QString FormatTimeTemplate(const QDateTime& time, const QString& templateText, bool padMonth, bool padDay, bool padHour,
                           bool padMinute, bool padSecond) {
  const QDate date = time.date();
  const QTime clock = time.time();
  const auto part = [](int value, bool pad) {
    const QString text = QString::number(value);
    return pad ? PadToTwoDigits(text) : text;
  };
  QString text = templateText;
  // Each placeholder is replaced wherever it appears, and the year is never padded; with the
  // list's flags 9:05 on 3 March 2024 gives "2024-03-03 09:05".
  text.replace(QStringLiteral("{年}"), QString::number(date.year()));
  text.replace(QStringLiteral("{月}"), part(date.month(), padMonth));
  text.replace(QStringLiteral("{日}"), part(date.day(), padDay));
  text.replace(QStringLiteral("{时}"), part(clock.hour(), padHour));
  text.replace(QStringLiteral("{分}"), part(clock.minute(), padMinute));
  text.replace(QStringLiteral("{秒}"), part(clock.second(), padSecond));
  return text;
}

ArchiveListRow MakeArchiveListRow(const ArchiveRecord& record, int number) {
  ArchiveListRow row;
  row.Number = QString::number(number);
  row.Title = record.Title;
  row.Poem = record.Poem;
  row.Poem.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  row.Mode = record.Mode.isEmpty() ? QString::fromUtf8(kDefaultModeText) : record.Mode;
  // A row without a valid stamp (written by another program) shows no time.
  if (record.SavedAt.isValid())
    row.Time =
        FormatTimeTemplate(record.SavedAt, QString::fromUtf8(kArchiveTimeTemplate), true, true, true, true, false);
  row.Id = QString::number(record.Id);
  return row;
}

}  // namespace lunavex
