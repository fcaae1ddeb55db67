#pragma once
// The whole pinyin table, for builders that walk every GB2312 hanzi.
#include <QChar>
#include <QHash>
#include <QString>

namespace lunavex::pinyin {

// Every GB2312 hanzi (6,763) with its reading 1, as GetPinyin(text, 1) gives it.
// Built once on first use; immutable and safe to read from any thread.
const QHash<QChar, QString>& AllReadings1();

}  // namespace lunavex::pinyin
