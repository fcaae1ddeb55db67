#include "app/widgets/message_boxes.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLayout>

#include "app/widgets/caption.h"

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

void PreparePlainBox(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  // The box sizes itself to its text (and to a caption of its own, with too
  // little room for the buttons); its buttons' row spans it, so a row as
  // wide as the caption needs makes it grow.
  const QString caption = box.windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : box.windowTitle();
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (!buttons || !box.layout()) return;
  const QMargins margins = box.layout()->contentsMargins();
  buttons->setMinimumWidth(WidthForCaption(caption) - margins.left() - margins.right());
}

void ShowPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
  PreparePlainBox(box);
  box.exec();
}

void OpenPlainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
  PreparePlainBox(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

bool AskPlainQuestion(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setEscapeButton(QMessageBox::No);
  PreparePlainBox(box);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace lunavex
