#include "app/widgets/caption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QThread>

#include "app/widgets/message_boxes.h"
#include "core/identity.h"

namespace lunavex {

namespace {

// The title bar's icon and three buttons, each about a line square, and the
// margins between them, in lines of the title font.
constexpr int kTitleBarDecorationLines = 7;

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

int WidthForCaption(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + kTitleBarDecorationLines * metrics.height();
}

}  // namespace lunavex
