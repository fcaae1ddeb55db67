#include "core/identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "platform/folders.h"
#include "platform/gbk.h"

namespace lunavex {

namespace {

const QString kNoticeFileName = QStringLiteral("用户注意.txt");
const QString kNoticeText =
    QStringLiteral("本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错\r\n");

// Creates root (with its parents) and proves it writable with the notice file.
bool ProbePreferredRoot(const QString& root) {
  QDir().mkpath(root);
  return WriteDataFolderNotice(root);
}

}  // namespace

void SetSoftwareIdentity(const QString& softwareName, SettingsPlace place, const std::optional<QString>& versionText,
                         const QString& databasePath) {
  ProgramGlobals& globals = Globals();
  globals.SoftwareName = softwareName;
  globals.SettingsFilePath =
      place == SettingsPlace::SystemFolder ? GetSystemSettingsFilePath() : ChooseSettingsFilePath();
  globals.VersionText = versionText.value_or(QStringLiteral("1.0"));
  globals.PoemDatabasePath = databasePath;
}

std::optional<QString> CaptionText() {
  const ProgramGlobals& globals = Globals();
  if (globals.SoftwareName.isEmpty()) return std::nullopt;
  return globals.SoftwareName + QStringLiteral(" v") + globals.VersionText;
}

QString ChooseSettingsFilePath() {
  if (ProbePreferredRoot(folders::PreferredDataRoot())) return GetDataRoot() + QStringLiteral("Korvelsoft.p");
  return GetSystemSettingsFilePath();
}

QString GetDataRoot() {
  const QString root = folders::PreferredDataRoot();
  return ProbePreferredRoot(root) ? root : GetFallbackDataRoot();
}

QString GetFallbackDataRoot() {
  const QString root = folders::FallbackDataRoot();
  QDir().mkpath(root);  // not reported: nothing is written or tested here
  return root;
}

QString GetSystemSettingsFilePath() {
  return folders::GetSpecialFolderPath(folders::kSystemFolder) + QStringLiteral("Quorbane.txt");
}

bool WriteDataFolderNotice(const QString& folder) {
  QFile file(folders::EnsureTrailingSlash(folder) + kNoticeFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = gbk::Encode(kNoticeText);
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  return written && file.error() == QFileDevice::NoError;
}

bool CreateDataFolder() {
  ProgramGlobals& globals = Globals();
  globals.DataFolder = GetDataRoot() + globals.SoftwareName + u'/';
  const QFileInfo folder(globals.DataFolder);
  return QDir().mkpath(globals.DataFolder) && folder.isDir() && folder.isWritable();
}

}  // namespace lunavex
