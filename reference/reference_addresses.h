#pragma once
// Addresses of the dictionary, surname-origin and history-of-the-day pages
// on the content server (host: ContentHostUrl, folder: SiteFolder).
#include <QString>

#include "core/globals.h"

namespace lunavex::reference {

// host/folder/html2/: the dictionary's index by pinyin.
QString DictionaryPinyinIndexAddress(const QString& host, const QString& folder);
// host/folder/html/: the dictionary's index by radical.
QString DictionaryRadicalIndexAddress(const QString& host, const QString& folder);
// host/folder/html3/ + page: the page of one character.
QString DictionaryPageAddress(const QString& host, const QString& folder, const QString& page);

// host/folder/page3/index.htm: all surnames.
QString SurnameListAddress(const QString& host, const QString& folder);
// host/folder/page3/ + file: the page of one surname.
QString SurnamePageAddress(const QString& host, const QString& folder, const QString& file);

// Caption "历史上的今天" + M + "月" + D + "日" and address
// host/today/index.asp?key= + the same date text, whose GBK bytes are
// percent-encoded. No leading zeros.
HistoryPage MakeHistoryPage(const QString& host, int month, int day);

}  // namespace lunavex::reference
