/*
 * Checks the four site address settings and falls back to the built-in defaults for any that are
 * missing or rejected. ReadSiteAddresses reads all four inside one SettingsReadOnce and passes
 * each through its Clean function. LoadSiteAddresses copies the result into Globals(). JoinAddress
 * builds page addresses from a base and a path.
 */
#include "core/site_addresses.h"

#include <QRegularExpression>
#include <QUrl>

#include "core/globals.h"
#include "core/settings_file.h"

namespace lunavex {
namespace {

// Removes every leading or trailing slash, not just one: "a//" with back set gives "a".
QString TrimSlashes(QString text, bool front, bool back) {
  while (back && text.endsWith(QLatin1Char('/'))) text.chop(1);
  while (front && text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
  return text;
}

// An http or https address without user name, password or fragment: nothing
// that would hide the real host or be dropped by the joins.
bool IsPlainWebAddress(const QString& text) {
  if (!IsWebAddress(text)) return false;
  const QUrl url(text, QUrl::StrictMode);
  return url.userInfo().isEmpty() && !url.hasFragment();
}

}  // namespace

SiteAddresses DefaultSiteAddresses() {
  return {QStringLiteral("https://content.lunavex.example"), QStringLiteral("cts"),
          QStringLiteral("https://www.lunavex.example/cts/"), QStringLiteral("https://fortune.lunavex.example/")};
}

bool IsWebAddress(const QString& text) {
  // Padded text is refused here rather than trimmed; the Clean functions trim before calling this.
  if (text.isEmpty() || text.trimmed() != text) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString CleanContentHostUrl(const QString& text) {
  const QString value = TrimSlashes(text.trimmed(), false, true);
  if (!IsPlainWebAddress(value)) return {};
  const QUrl url(value, QUrl::StrictMode);
  // Scheme and host only: the pages are paths under it.
  if (!url.path().isEmpty() || url.hasQuery()) return {};
  return value;
}

QString CleanSiteFolder(const QString& text) {
  // Each segment may hold letters, digits and . _ ~ - but may not start with a dot, which keeps
  // out "." and ".."; an empty segment from "a//b" fails too.
  static const QRegularExpression segment(QStringLiteral("^[A-Za-z0-9_~-][A-Za-z0-9._~-]*$"));
  const QString value = TrimSlashes(text.trimmed(), true, true);
  if (value.isEmpty()) return {};
  for (const QString& part : value.split(QLatin1Char('/'))) {
    if (!segment.match(part).hasMatch()) return {};
  }
  return value;
}

QString CleanSoftwareSiteUrl(const QString& text) {
  QString value = text.trimmed();
  // A query is refused because the slash appended next would fall inside it.
  if (!IsPlainWebAddress(value) || QUrl(value).hasQuery()) return {};
  if (!value.endsWith(QLatin1Char('/'))) value += QLatin1Char('/');
  return value;
}

QString CleanFortuneSiteUrl(const QString& text) {
  const QString value = text.trimmed();
  // Kept as given apart from trimming; no slash is added or removed.
  return IsPlainWebAddress(value) ? value : QString();
}

SiteAddresses ReadSiteAddresses() {
  const SettingsReadOnce readOnce;
  const SiteAddresses defaults = DefaultSiteAddresses();
  // Reading with an empty default makes a missing key and a rejected value alike fall back to the
  // default.
  const auto read = [](const char* key, QString (*clean)(const QString&), const QString& fallback) {
    const QString value = clean(ReadSetting(QString::fromLatin1(key), QString()));
    return value.isEmpty() ? fallback : value;
  };
  return {read("ContentHostUrl", CleanContentHostUrl, defaults.ContentHostUrl),
          read("SiteFolder", CleanSiteFolder, defaults.SiteFolder),
          read("SoftwareSiteUrl", CleanSoftwareSiteUrl, defaults.SoftwareSiteUrl),
          read("FortuneSiteUrl", CleanFortuneSiteUrl, defaults.FortuneSiteUrl)};
}

void LoadSiteAddresses() {
  const SiteAddresses addresses = ReadSiteAddresses();
  ProgramGlobals& globals = Globals();
  globals.ContentHostUrl = addresses.ContentHostUrl;
  globals.SiteFolder = addresses.SiteFolder;
  globals.SoftwareSiteUrl = addresses.SoftwareSiteUrl;
  globals.FortuneSiteUrl = addresses.FortuneSiteUrl;
}

QString JoinAddress(const QString& base, const QString& path) {
  return TrimSlashes(base, false, true) + QLatin1Char('/') + TrimSlashes(path, true, false);
}

}  // namespace lunavex
