#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>

#include "app/reference/search_prompt.h"
#include "app/widgets/form_font.h"
#include "common/modal_answers.h"

namespace lunavex {
namespace {

using testing_support::Answer;
using testing_support::AnswerModal;
using testing_support::ModalWatch;

// A window manager shows the box's whole title: the box is as wide as the
// title in a bold title font beside the title bar's icon and three buttons
// with their margins (in the usual themes about six lines of that font).
TEST(SearchPromptTest, TheBoxIsWideEnoughForItsTitle) {
  const QFont kept = QApplication::font();
  InstallProgramFont();
  QFont bold = QApplication::font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (const QString& title : {QStringLiteral("请输入要查找的汉字"), QStringLiteral("请输入要查找的姓氏")}) {
    SCOPED_TRACE(title.toStdString());
    int width = 0;
    QString shownTitle;
    const ModalWatch watch([&](QWidget* modal) {
      if (!qobject_cast<QInputDialog*>(modal)) return false;
      width = modal->width();
      shownTitle = AnswerModal(modal, Answer::Cancel).title;
      return true;
    });
    EXPECT_EQ(AskSearchText(nullptr, title), QString());
    EXPECT_EQ(shownTitle, title);
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 6 * metrics.height());
  }
  QApplication::setFont(kept);
}

}  // namespace
}  // namespace lunavex
