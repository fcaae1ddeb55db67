#pragma once
// The version file on the content host: an INI text (GBK) whose section is
// the software name. It is read from memory; nothing is written to disk.
#include <QByteArray>
#include <QString>

namespace lunavex {

struct VersionFileValues {
  QString LatestVersion;      // "最新版本号"
  QString LatestDownloadUrl;  // "最新版下载地址"
  QString ForcedVersions;     // "强制升级的版本号", each version between "/"
};

// ContentHostUrl + "/ver/poem.txt".
QString VersionFileAddress(const QString& contentHostUrl);

// The three keys of body's section; the body counts up to its first zero
// byte, and an absent key (or a body that is no INI text) reads as "".
VersionFileValues ReadVersionFile(const QByteArray& body, const QString& section);

}  // namespace lunavex
