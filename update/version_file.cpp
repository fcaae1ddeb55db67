/*
 * Builds the address of the version file and reads its three update keys from downloaded bytes,
 * without touching disk.
 */
#include "update/version_file.h"

#include "platform/ini.h"

namespace lunavex {

QString VersionFileAddress(const QString& contentHostUrl) { return contentHostUrl + QStringLiteral("/ver/poem.txt"); }

VersionFileValues ReadVersionFile(const QByteArray& body, const QString& section) {
  // Everything from the first zero byte on is dropped before INI parsing.
  const qsizetype zero = body.indexOf('\0');
  const QByteArray text = zero < 0 ? body : body.left(zero);
  auto read = [&](const QString& key) { return ini::ReadProfileStringFromBytes(text, section, key, QString()); };
  return {read(QStringLiteral("最新版本号")), read(QStringLiteral("最新版下载地址")),
          read(QStringLiteral("强制升级的版本号"))};
}

}  // namespace lunavex
