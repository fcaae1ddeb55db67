#include "update/handoff.h"

#include "core/identity.h"
#include "platform/gbk.h"
#include "platform/ini.h"

namespace lunavex {
namespace {

const QString kSection = QStringLiteral("软件升级");
const QString kTitleKey = QStringLiteral("窗口标题");
const QString kFolderKey = QStringLiteral("文件保存");
const QString kRemoteKey = QStringLiteral("远程文件");

}  // namespace

QString UpdaterHandoffPath() { return GetSystemSettingsFilePath(); }

bool WriteUpdaterHandoff(const QString& path, const UpdaterHandoff& handoff) {
  // Checked first, so that a value the file cannot hold leaves no half section.
  for (const QString& value : {handoff.WindowTitle, handoff.SaveFolder, handoff.RemoteFile}) {
    if (!gbk::CanEncode(value) || value.contains(u'\n') || value.contains(u'\r')) return false;
  }
  // One replacement of the file: all three keys reach the disk, or the old
  // file stays as it was.
  return ini::WriteProfileStringsChecked(
             path, kSection,
             {{kTitleKey, handoff.WindowTitle}, {kFolderKey, handoff.SaveFolder}, {kRemoteKey, handoff.RemoteFile}})
      .Written;
}

UpdaterHandoff ReadUpdaterHandoff(const QString& path) {
  return {ini::ReadProfileString(path, kSection, kTitleKey, QString()),
          ini::ReadProfileString(path, kSection, kFolderKey, QString()),
          ini::ReadProfileString(path, kSection, kRemoteKey, QString())};
}

}  // namespace lunavex
