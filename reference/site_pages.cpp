/*
 * Builds the calendar page addresses by plain concatenation on the content host, and the
 * software-site page addresses through JoinAddress.
 */
#include "reference/site_pages.h"

#include "core/site_addresses.h"

namespace lunavex::reference {

QString CalendarPageAddress(const QString& host) { return host + QStringLiteral("/wnl2/index.html"); }

QString LuckyDayPageAddress(const QString& host) { return host + QStringLiteral("/j2010.htm"); }

// Each software-site path starts with / and goes through JoinAddress, unlike the host pages above.
QString HelpPageAddress(const QString& softwareSite) { return JoinAddress(softwareSite, QStringLiteral("/help/")); }

QString ContactPageAddress(const QString& softwareSite) {
  return JoinAddress(softwareSite, QStringLiteral("/about.htm"));
}

QString SamplePageAddress(const QString& softwareSite) {
  return JoinAddress(softwareSite, QStringLiteral("/sample.htm"));
}

}  // namespace lunavex::reference
