/*
 * Finds library files beside the code that asks for them through dladdr, and loads one entry point
 * with QLibrary after checking that the path is a regular file.
 */
#include "platform/library_files.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace lunavex {

QString LibraryPathBeside(const void* code, const QString& fileName) {
  Dl_info info{};
  // When code has no known file name, the program's own folder is used instead.
  if (dladdr(code, &info) == 0 || !info.dli_fname) {
    return QCoreApplication::applicationDirPath() + u'/' + fileName;
  }
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/' + fileName;
}

QFunctionPointer LoadLibraryEntry(const QString& path, const char* symbol, QString* reason) {
  if (!QFileInfo(path).isFile()) {
    if (reason) *reason = QStringLiteral("找不到这个文件，或它不是普通文件。");
    return nullptr;
  }
  QLibrary library(path);
  // resolve is tried only after a successful load.
  const QFunctionPointer entry = library.load() ? library.resolve(symbol) : nullptr;
  if (!entry && reason) *reason = library.errorString();
  return entry;
}

}  // namespace lunavex
