#include "app/widgets/caption.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "app/widgets/message_boxes.h"
#include "core/identity.h"

namespace lunavex {

namespace {

bool OnWindowThread() {
  return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
         QThread::currentThread() == QCoreApplication::instance()->thread();
}

}  // namespace

QString MakeCaptionText() {
  if (const std::optional<QString> caption = CaptionText()) return *caption;
  if (OnWindowThread()) {
    ShowPlainMessage(nullptr, QMessageBox::NoIcon, QString(), QStringLiteral("未设置软件名"));
  }
  return QString();
}

QString CaptionWithStatus(const QString& status) {
  return status.isEmpty() ? MakeCaptionText() : MakeCaptionText() + QStringLiteral(" - ") + status;
}

}  // namespace lunavex
