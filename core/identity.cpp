#include "core/identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "core/globals.h"
#include "platform/checked_file.h"
#include "platform/folders.h"
#include "platform/gbk.h"

namespace lunavex {

namespace {

const QString kNoticeFileName = QStringLiteral("用户注意.txt");
const QString kNoticeText =
    QStringLiteral("本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错\r\n");

const QString kSettingsFileName = QStringLiteral("Korvelsoft.p");

// A regular file that opens for reading and writing; a FIFO or a folder in
// its place is no usable file.
bool CanReadAndWrite(const QString& file) {
  if (!QFileInfo(file).isFile()) return false;
  QFile probe(file);
  return probe.open(QIODevice::ReadWrite);  // neither truncates nor changes it
}

bool CanWriteInto(const QString& folder) {
  QTemporaryFile probe(folder + QStringLiteral(".probe-XXXXXX"));
  return probe.open();
}

// Creates root (with its parents) and proves it writable with the notice
// file. A notice already in place with its text is not written again (a
// write syncs the disk, on every start): a file made and removed in root
// proves it writable then.
bool ProbePreferredRoot(const QString& root) {
  QDir().mkpath(root);
  const QString folder = folders::EnsureTrailingSlash(root);
  const FileReadResult notice = ReadFileChecked(folder + kNoticeFileName, 4096);
  if (notice.Read() && notice.Bytes == gbk::Encode(kNoticeText) && CanWriteInto(folder)) return true;
  return WriteDataFolderNotice(root);
}

// The root already holds the user's files (the settings file, or the data
// folder with files in it), and each of them, and the data folder, can be
// read and written: the program keeps them there even when the notice file
// cannot be written.
bool HoldsUsableUserFiles(const QString& root) {
  QStringList files;
  if (QFileInfo::exists(root + kSettingsFileName)) files << root + kSettingsFileName;
  const QString name = Globals().SoftwareName;
  const QString data = root + name + u'/';
  if (!name.isEmpty() && QFileInfo(data).isDir()) {
    const QFileInfoList entries = QDir(data).entryInfoList(QDir::Files | QDir::Hidden);
    if (!entries.isEmpty() && !CanWriteInto(data)) return false;
    for (const QFileInfo& entry : entries) files << entry.filePath();
  }
  if (files.isEmpty()) return false;
  for (const QString& file : files) {
    if (file.endsWith(kNoticeFileName)) continue;
    if (!CanReadAndWrite(file)) return false;
  }
  return true;
}

bool PreferredRootUsable(const QString& root) { return ProbePreferredRoot(root) || HoldsUsableUserFiles(root); }

// A folder that exists and cannot be written (on a read-only disk, or
// without the user's write permission).
bool IsUnwritableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && !info.isWritable();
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
  if (PreferredRootUsable(folders::PreferredDataRoot())) return GetDataRoot() + kSettingsFileName;
  return GetSystemSettingsFilePath();
}

QString GetDataRoot() {
  const QString root = folders::PreferredDataRoot();
  return PreferredRootUsable(root) ? root : GetFallbackDataRoot();
}

QString GetFallbackDataRoot() {
  const QString root = folders::FallbackDataRoot();
  QDir().mkpath(root);  // not reported: nothing is written or tested here
  return root;
}

QString GetSystemSettingsFilePath() {
  return folders::GetSpecialFolderPath(folders::kSystemFolder) + QStringLiteral("Quorbane.txt");
}

QString PoemDatabasePathIn(const QString& dataFolder) { return dataFolder + QStringLiteral("藏头诗数据库.db"); }

QString UsualPoemDatabasePath(const QString& softwareName) {
  return PoemDatabasePathIn(folders::PreferredDataRoot() + softwareName + u'/');
}

bool WriteDataFolderNotice(const QString& folder) {
  return bool(WriteFileChecked(folders::EnsureTrailingSlash(folder) + kNoticeFileName, gbk::Encode(kNoticeText)));
}

DataFolderResult CreateDataFolder() {
  ProgramGlobals& globals = Globals();
  DataFolderResult result;
  QString root = GetDataRoot();
  if (root == folders::PreferredDataRoot() && IsUnwritableFolder(root + globals.SoftwareName + u'/')) {
    result.Unwritable = root + globals.SoftwareName + u'/';
    root = GetFallbackDataRoot();
  }
  globals.DataFolder = root + globals.SoftwareName + u'/';
  const bool existed = QFileInfo(globals.DataFolder).isDir();
  result.Usable = QDir().mkpath(globals.DataFolder) && !IsUnwritableFolder(globals.DataFolder);
  if (!result.Usable && result.Unwritable.isEmpty() && existed) result.Unwritable = globals.DataFolder;
  result.MovedToFallback = result.Usable && !existed && root != folders::PreferredDataRoot();
  return result;
}

}  // namespace lunavex
