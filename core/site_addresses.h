#pragma once
// The maker's addresses: settings with built-in defaults, read from the
// settings file's section SoftwareName under "ContentHostUrl", "SiteFolder",
// "SoftwareSiteUrl" and "FortuneSiteUrl". A stored value that is not an http
// or https address (or, for the site folder, not a plain folder path) falls
// back to the default.
#include <QString>

namespace lunavex {

struct SiteAddresses {
  QString ContentHostUrl;   // scheme and host (and port), no trailing "/"
  QString SiteFolder;       // folder on the content host, no "/" at either end
  QString SoftwareSiteUrl;  // ends in "/"
  QString FortuneSiteUrl;   // a full address
};

// The built-in values, on hosts of our own under a reserved example domain.
SiteAddresses DefaultSiteAddresses();

// The stored values where they are acceptable, the defaults elsewhere.
SiteAddresses ReadSiteAddresses();

// Reads the four settings into Globals() (the main window's created handler).
void LoadSiteAddresses();

// The checks the settings pass through; each returns the cleaned value, or ""
// when the text is not acceptable.
QString CleanContentHostUrl(const QString& text);
QString CleanSiteFolder(const QString& text);
QString CleanSoftwareSiteUrl(const QString& text);
QString CleanFortuneSiteUrl(const QString& text);

// base + "/" + path with exactly one "/" between them, whether base ends in
// "/" or path starts with one (or both, or neither).
QString JoinAddress(const QString& base, const QString& path);

// True for an absolute http or https address with a host.
bool IsWebAddress(const QString& text);

}  // namespace lunavex
