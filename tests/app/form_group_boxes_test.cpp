// The group boxes of every form are drawn one way, the title set into the
// frame line, and every control of a box lies inside its frame, clear of
// the frame lines and of the title.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <functional>
#include <memory>

#include "app/cards/card_window.h"
#include "app/cards/card_window_opener.h"
#include "app/cards/save_options_window.h"
#include "app/generation/custom_combination_window.h"
#include "app/main_window.h"
#include "app/widgets/framed_group_box.h"
#include "core/globals.h"
#include "main_window_fixture.h"

namespace lunavex {
namespace {

// The style's option for a group box, as the box itself paints with it.
struct GroupBoxOption : QGroupBox {
  static QStyleOptionGroupBox Of(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    (box->*&GroupBoxOption::initStyleOption)(&option);
    return option;
  }
};

QRect PartOf(const QGroupBox* box, QStyle::SubControl part) {
  const QStyleOptionGroupBox option = GroupBoxOption::Of(box);
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, part, box);
}

void ExpectFramedGroupBoxes(const QWidget* form) {
  const QList<QGroupBox*> boxes = form->findChildren<QGroupBox*>();
  ASSERT_FALSE(boxes.isEmpty());
  for (const QGroupBox* box : boxes) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_NE(dynamic_cast<const FramedGroupBox*>(box), nullptr);
    const QRect frame = PartOf(box, QStyle::SC_GroupBoxFrame);
    const QRect title = PartOf(box, QStyle::SC_GroupBoxLabel);
    const QRect contents = PartOf(box, QStyle::SC_GroupBoxContents);
    // The frame's top line runs through the title.
    EXPECT_LT(title.top(), frame.top());
    EXPECT_GT(title.bottom(), frame.top());
    EXPECT_TRUE(frame.contains(contents));
    for (const QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      SCOPED_TRACE(control->objectName().toStdString());
      EXPECT_TRUE(contents.contains(control->geometry()))
          << "contents " << contents.top() << ".." << contents.bottom() << ", control " << control->geometry().top()
          << ".." << control->geometry().bottom();
      EXPECT_FALSE(control->geometry().intersects(title)) << "title down to " << title.bottom();
    }
  }
}

TEST(FormGroupBoxesTest, EveryFormDrawsItsGroupBoxesOneWay) {
  testing_support::FreshSettings();
  MainWindow main;
  ASSERT_TRUE(main.StartedUp());
  const std::pair<const char*, std::function<QWidget*()>> forms[] = {
      {"main", [&main] { return static_cast<QWidget*>(&main); }},
      {"card", [&main] { return static_cast<QWidget*>(OpenCardWindow(&main, QString(), QString())); }},
      {"save options",
       [] { return new SaveOptionsWindow(Globals().DataFolder + QStringLiteral("贺卡图片初始化.bmp")); }},
      {"custom combination", [] { return new CustomCombinationWindow(CustomCombinationOpening{}); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    QPointer<QWidget> form = make();
    ASSERT_NE(form, nullptr);
    ExpectFramedGroupBoxes(form);
    if (form != &main) delete form.data();
  }
}

}  // namespace
}  // namespace lunavex
