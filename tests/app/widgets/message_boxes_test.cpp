/*
 * Tests two helpers. DatabaseMessageText puts a fixed lead sentence before a database message,
 * except for the cases that already start with Chinese text, even after spaces. ShowPlainMessage
 * shows markup as literal text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "app/widgets/message_boxes.h"

namespace lunavex {
namespace {

TEST(MessageBoxesTest, DatabaseMessagesLeadWithAChineseSentence) {
  const QString lead = QStringLiteral("数据库操作没有成功。\n数据库的消息：");
  const struct {
    const char* message;
    const char* shown;  // nullptr: the lead, then the message
  } cases[] = {
      {"no such table: 五言诗句", nullptr},
      {"database or disk is full", nullptr},
      {"", nullptr},
      {"诗词数据库文件无法打开：\n/x.db\n（file is not a database）",
       "诗词数据库文件无法打开：\n/x.db\n（file is not a database）"},
      {"  存档数据库没有打开。", "  存档数据库没有打开。"},
  };
  for (const auto& c : cases) {
    const QString message = QString::fromUtf8(c.message);
    const QString expected = c.shown ? QString::fromUtf8(c.shown) : lead + message;
    EXPECT_EQ(DatabaseMessageText(message), expected) << c.message;
  }
}

TEST(MessageBoxesTest, PlainMessageShowsMarkupAsText) {
  const QString text = QStringLiteral("<h1 style='color:red'>大</h1><img src='file:///etc/x.png'>");
  Qt::TextFormat format = Qt::AutoText;
  QString shown;
  QString title;
  QTimer poll;
  poll.setInterval(5);
  // ShowPlainMessage blocks while its box is open, so a 5 ms timer finds the modal box, records
  // its title, text format and label text, then accepts it to let the call return.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    title = box->windowTitle();
    format = box->textFormat();
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) shown = label->text();
    box->accept();
  });
  poll.start();
  ShowPlainMessage(nullptr, QMessageBox::Warning, QStringLiteral("提示"), text);
  EXPECT_EQ(title, QStringLiteral("提示"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, text);
}

}  // namespace
}  // namespace lunavex
