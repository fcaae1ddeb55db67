#include "app/widgets/message_boxes.h"

namespace lunavex {
namespace {

bool StartsWithHanzi(const QString& text) {
  const QString trimmed = text.trimmed();
  return !trimmed.isEmpty() && trimmed[0].script() == QChar::Script_Han;
}

}  // namespace

QString DatabaseMessageText(const QString& message) {
  if (StartsWithHanzi(message)) return message;
  return QStringLiteral("数据库操作没有成功。\n数据库的消息：") + message;
}

void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace lunavex
