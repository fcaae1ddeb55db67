#pragma once
// The twelve star signs and the horoscope pages on the content server.
#include <QList>
#include <QString>
#include <QStringList>

namespace lunavex::reference {

// "白羊座 03月21日-04月19日" ... "双鱼座 02月19日-03月20日": sign numbers 1..12.
const QStringList& StarSignItems();

// The message of "生日对应星座": every item followed by CRLF.
QString StarSignDatesText();

struct HoroscopeEntry {
  QString Text;       // the menu item's text, also the window caption
  QString PageDigit;  // "1".."4"
};

// "今日运势", "明日运势", "本周运势", "本月运势" in menu order.
const QList<HoroscopeEntry>& HoroscopeEntries();

// host + "/P20111229/astro/astro" + sign + page digit + ".htm".
QString HoroscopePageAddress(const QString& host, int sign, const QString& pageDigit);

}  // namespace lunavex::reference
