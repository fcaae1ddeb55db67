/*
 * Holds the fixed star-sign and horoscope menu data and builds a horoscope page address from a
 * host, a sign number and a page digit.
 */
#include "reference/horoscope_pages.h"

namespace lunavex::reference {

const QStringList& StarSignItems() {
  // A sign's list position plus one is the sign number used in page addresses.
  static const QStringList items = {
      QStringLiteral("白羊座 03月21日-04月19日"), QStringLiteral("金牛座 04月20日-05月20日"),
      QStringLiteral("双子座 05月21日-06月21日"), QStringLiteral("巨蟹座 06月22日-07月22日"),
      QStringLiteral("狮子座 07月23日-08月22日"), QStringLiteral("处女座 08月23日-09月22日"),
      QStringLiteral("天秤座 09月23日-10月23日"), QStringLiteral("天蝎座 10月24日-11月21日"),
      QStringLiteral("射手座 11月22日-12月21日"), QStringLiteral("摩羯座 12月22日-01月19日"),
      QStringLiteral("水瓶座 01月20日-02月18日"), QStringLiteral("双鱼座 02月19日-03月20日"),
  };
  return items;
}

QString StarSignDatesText() {
  QString text;
  // CRLF follows every item, the last one included.
  for (const QString& item : StarSignItems()) text += item + QStringLiteral("\r\n");
  return text;
}

const QList<HoroscopeEntry>& HoroscopeEntries() {
  static const QList<HoroscopeEntry> entries = {
      {QStringLiteral("今日运势"), QStringLiteral("1")},
      {QStringLiteral("明日运势"), QStringLiteral("2")},
      {QStringLiteral("本周运势"), QStringLiteral("3")},
      {QStringLiteral("本月运势"), QStringLiteral("4")},
  };
  return entries;
}

QString HoroscopePageAddress(const QString& host, int sign, const QString& pageDigit) {
  // Example: host H, sign 3 and digit 1 give H/P20111229/astro/astro31.htm; sign 12 with digit 4
  // gives astro124.htm.
  return host + QStringLiteral("/P20111229/astro/astro") + QString::number(sign) + pageDigit + QStringLiteral(".htm");
}

}  // namespace lunavex::reference
