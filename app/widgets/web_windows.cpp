#include "app/widgets/web_windows.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>

#include <dlfcn.h>

#include "app/widgets/message_boxes.h"
#include "software_identity.h"

namespace lunavex {
namespace {

QString& ChosenLibraryPath() {
  static QString path;
  return path;
}

QString DefaultLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&TheWebWindows), &info) == 0 || !info.dli_fname) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/liblunavex_web.so");
  }
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/liblunavex_web.so");
}

// Qt warns that the web engine "seems to be initialized from a plugin" when
// its library comes after the application object; the library then makes
// the shared GL context itself (PrepareWebEngine), so the warning is dropped.
QtMessageHandler previousHandler = nullptr;

void DropLateStartWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

QString WebWindowsLibraryPath() { return ChosenLibraryPath().isEmpty() ? DefaultLibraryPath() : ChosenLibraryPath(); }

void SetWebWindowsLibraryPath(const QString& path) { ChosenLibraryPath() = path; }

const WebWindows* TheWebWindows(QWidget* messageParent) {
  static const WebWindows* table = nullptr;
  if (table) return table;
  const QString path = WebWindowsLibraryPath();
  QLibrary library(path);
  QString reason = QStringLiteral("找不到这个文件，或它不是普通文件。");
  // Only a regular file is opened: a FIFO in its place would block the open.
  if (QFileInfo(path).isFile()) {
    previousHandler = qInstallMessageHandler(DropLateStartWarning);
    const bool loaded = library.load();
    qInstallMessageHandler(previousHandler);
    using Entry = const WebWindows* (*)();
    const auto entry = loaded ? reinterpret_cast<Entry>(library.resolve("LunavexWebWindows")) : nullptr;
    if (entry) table = entry();
    reason = library.errorString();
  }
  if (!table) {
    ShowPlainMessage(messageParent, QMessageBox::Critical, QStringLiteral(LUNAVEX_SOFTWARE_NAME),
                     QStringLiteral("网页窗口无法打开：程序的网页部分（%1）无法载入。\n%2").arg(path, reason));
  }
  // The library stays loaded for the rest of the run (QLibrary unloads only
  // on unload()).
  return table;
}

}  // namespace lunavex
