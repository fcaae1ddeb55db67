/*
 * Finds the first reason a save could fail by looking at the target's folder, the file and the
 * disk in a fixed order. JpegConversionProblem maps each conversion result to its sentence and
 * hands a failed write to FileWriteProblem.
 */
#include "cards/card_save_problem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace lunavex {

QString FileWriteProblem(const QString& path, qint64 bytes) {
  const QFileInfo file(path);
  const QString folderPath = QDir::toNativeSeparators(file.absolutePath());
  const QFileInfo folder(file.absolutePath());
  // Checks run from the folder down to the disk, so the first fault found is the one reported;
  // folder messages show native separators, file messages the path as given.
  if (!folder.exists()) return QStringLiteral("文件夹“%1”不存在。").arg(folderPath);
  if (!folder.isDir()) return QStringLiteral("“%1”不是文件夹。").arg(folderPath);
  if (file.isDir()) return QStringLiteral("“%1”是一个文件夹，不能保存成图片。").arg(path);
  if (file.exists() && !file.isWritable()) return QStringLiteral("文件“%1”是只读的，不能替换。").arg(path);
  if (!folder.isWritable()) return QStringLiteral("没有在文件夹“%1”中写入文件的权限。").arg(folderPath);
  // When QStorageInfo is not valid for the folder, the read-only and space checks are skipped.
  const QStorageInfo disk(folder.absoluteFilePath());
  if (disk.isValid() && disk.isReadOnly()) {
    return QStringLiteral("文件夹“%1”所在的磁盘是只读的。").arg(folderPath);
  }
  if (disk.isValid() && disk.bytesAvailable() < bytes) {
    return QStringLiteral("文件夹“%1”所在的磁盘空间不足。").arg(folderPath);
  }
  // When nothing at the place explains the failure, the disk is said not to have taken the whole
  // file.
  return QStringLiteral("磁盘没有把文件“%1”完整写入。").arg(path);
}

QString UnreadableSnapshotText(const QString& path) { return QStringLiteral("贺卡截图“%1”无法读取。").arg(path); }

QString JpegConversionProblem(JpegConversionResult result, const QString& snapshot, const QString& target) {
  switch (result) {
    case JpegConversionResult::SourceMissing:
      return QStringLiteral("贺卡截图“%1”不存在。").arg(snapshot);
    case JpegConversionResult::SourceNotAPicture:
      return UnreadableSnapshotText(snapshot);
    case JpegConversionResult::BadOptions:
      return QStringLiteral("图片质量或柔化超出范围。");
    case JpegConversionResult::Done:
      return QString();
    // Falls through to the look at the target below.
    case JpegConversionResult::TargetNotWritten:
      break;
  }
  // The JPEG's size is not known: a disk counts as full without a free byte.
  return FileWriteProblem(target, 1);
}

}  // namespace lunavex
