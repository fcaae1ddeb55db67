#include "app/widgets/web_windows.h"

#include <QMessageBox>

#include "app/widgets/message_boxes.h"
#include "platform/library_files.h"
#include "software_identity.h"

namespace lunavex {
namespace {

QString& ChosenLibraryPath() {
  static QString path;
  return path;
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

QString WebWindowsLibraryPath() {
  return ChosenLibraryPath().isEmpty()
             ? LibraryPathBeside(reinterpret_cast<const void*>(&TheWebWindows), QStringLiteral("liblunavex_web.so"))
             : ChosenLibraryPath();
}

void SetWebWindowsLibraryPath(const QString& path) { ChosenLibraryPath() = path; }

const WebWindows* TheWebWindows(QWidget* messageParent) {
  static const WebWindows* table = nullptr;
  if (table) return table;
  const QString path = WebWindowsLibraryPath();
  QString reason;
  previousHandler = qInstallMessageHandler(DropLateStartWarning);
  using Entry = const WebWindows* (*)();
  const auto entry = reinterpret_cast<Entry>(LoadLibraryEntry(path, "LunavexWebWindows", &reason));
  qInstallMessageHandler(previousHandler);
  if (entry) table = entry();
  if (!table) {
    ShowPlainMessage(messageParent, QMessageBox::Critical, QStringLiteral(LUNAVEX_SOFTWARE_NAME),
                     QStringLiteral("网页窗口无法打开：程序的网页部分（%1）无法载入。\n%2").arg(path, reason));
  }
  return table;
}

}  // namespace lunavex
