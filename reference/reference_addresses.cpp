/*
 * Builds content-server page addresses by joining host, site folder and a fixed path with
 * JoinAddress. It also builds the history-of-the-day caption and query address from a month and
 * day.
 */
#include "reference/reference_addresses.h"

#include "core/site_addresses.h"
#include "platform/gbk.h"

namespace lunavex::reference {

namespace {
QString SiteAddress(const QString& host, const QString& folder, const QString& path) {
  // The folder is joined to the host first, then the path is joined to that.
  return JoinAddress(JoinAddress(host, folder), path);
}
}  // namespace

QString DictionaryPinyinIndexAddress(const QString& host, const QString& folder) {
  return SiteAddress(host, folder, QStringLiteral("html2/"));
}

QString DictionaryRadicalIndexAddress(const QString& host, const QString& folder) {
  return SiteAddress(host, folder, QStringLiteral("html/"));
}

QString DictionaryPageAddress(const QString& host, const QString& folder, const QString& page) {
  return SiteAddress(host, folder, QStringLiteral("html3/") + page);
}

QString SurnameListAddress(const QString& host, const QString& folder) {
  return SiteAddress(host, folder, QStringLiteral("page3/index.htm"));
}

QString SurnamePageAddress(const QString& host, const QString& folder, const QString& file) {
  return SiteAddress(host, folder, QStringLiteral("page3/") + file);
}

HistoryPage MakeHistoryPage(const QString& host, int month, int day) {
  // Example: month 5, day 7 gives 5月7日, with no padding.
  const QString date = QString::number(month) + QStringLiteral("月") + QString::number(day) + QStringLiteral("日");
  // The GBK bytes are percent-encoded, so the query is ASCII and fromLatin1 keeps it exactly.
  const QByteArray query = gbk::Encode(date).toPercentEncoding();
  return {QStringLiteral("历史上的今天") + date,
          JoinAddress(host, QStringLiteral("today/index.asp?key=")) + QString::fromLatin1(query)};
}

}  // namespace lunavex::reference
