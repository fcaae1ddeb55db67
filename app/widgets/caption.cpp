#include "app/widgets/caption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QThread>

#include "app/widgets/form_font.h"
#include "app/widgets/message_boxes.h"
#include "core/identity.h"

namespace lunavex {

namespace {

// A title bar centres the caption between the window's icon on one side and
// its three buttons on the other, each about a line of the title font wide
// with its gap: room for four lines on either side of the caption.
constexpr int kTitleBarRoomInLines = 8;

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
  QFont font = FormFont();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + kTitleBarRoomInLines * metrics.height();
}

}  // namespace lunavex
