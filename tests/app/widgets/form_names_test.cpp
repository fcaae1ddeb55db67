#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/widgets/form_names.h"
#include "ui_form_names_test.h"

namespace lunavex {
namespace {

TEST(FormNamesTest, FormNamesBecomeObjectNamesAndRoleNamesStayMembers) {
  QWidget form;
  Ui::FormNamesTestForm ui;
  ui.setupUi(&form);
  ApplyFormNames(&form);

  EXPECT_EQ(form.objectName(), QStringLiteral("窗口"));
  EXPECT_EQ(ui.TitleBox->objectName(), QStringLiteral("编辑框1"));
  EXPECT_EQ(ui.OptionsFrame->objectName(), QStringLiteral("分组框1"));
  // Nested controls are named too, and found by their form names.
  EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("选择框1")), ui.RhymeCheck);
  EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("编辑框1")), ui.TitleBox);
  // A control without a form name keeps the name the form gave it.
  EXPECT_EQ(ui.UnnamedButton->objectName(), QStringLiteral("UnnamedButton"));
}

}  // namespace
}  // namespace lunavex
