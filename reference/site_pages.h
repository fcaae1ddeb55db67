#pragma once
// The calendar pages on the content server and the links to the software's
// own site and the fortune-telling site.
#include <QString>

namespace lunavex::reference {

// host + "/wnl2/index.html" ("万年历") and host + "/j2010.htm" ("黄道吉日").
QString CalendarPageAddress(const QString& host);
QString LuckyDayPageAddress(const QString& host);

// The software site's pages, with exactly one "/" after the site address
// (which ends in "/"): "help/", "about.htm", "sample.htm".
QString HelpPageAddress(const QString& softwareSite);
QString ContactPageAddress(const QString& softwareSite);
QString SamplePageAddress(const QString& softwareSite);

}  // namespace lunavex::reference
