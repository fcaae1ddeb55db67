#pragma once
// The texts the archive list shows for a stored row.
#include <QDateTime>
#include <QString>

#include "archive/archive_store.h"

namespace lunavex {

// "0" + text when the text is one byte long, else the text unchanged.
QString PadToTwoDigits(const QString& text);

// The template with "{年}", "{月}", "{日}", "{时}", "{分}" and "{秒}" replaced by
// the date-time's parts in decimal, each part whose flag is set padded to
// two digits.
QString FormatTimeTemplate(const QDateTime& time, const QString& templateText, bool padMonth, bool padDay, bool padHour,
                           bool padMinute, bool padSecond);

// The template of the list's time column.
inline constexpr const char* kArchiveTimeTemplate = "{年}-{月}-{日} {时}:{分}";
// What the mode column shows for a row stored without a mode.
inline constexpr const char* kDefaultModeText = "每句第1字";

// The six column texts of one list row.
struct ArchiveListRow {
  QString Number;  // the 1-based place in the list
  QString Title;
  QString Poem;  // every CRLF shown as one space
  QString Mode;  // the stored mode, or kDefaultModeText
  QString Time;  // kArchiveTimeTemplate, to the minute
  QString Id;    // the row's id in decimal

  bool operator==(const ArchiveListRow&) const = default;
};

ArchiveListRow MakeArchiveListRow(const ArchiveRecord& record, int number);

}  // namespace lunavex
