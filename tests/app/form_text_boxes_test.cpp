// The keyboard leaves every multi-line text box of every form: Tab moves the
// focus on and Shift+Tab back, while Ctrl+Tab types a tab character into a
// box that can be edited (in a read-only box it is left to the window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

#include <functional>

#include "app/cards/card_window.h"
#include "app/cards/card_window_opener.h"
#include "app/generation/custom_combination_window.h"
#include "app/main_window.h"
#include "app/reference/character_lookup_window.h"
#include "main_window_fixture.h"

namespace lunavex {
namespace {

using testing_support::WaitFor;

void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Tries the keys on every box of form that shows; false when none shows.
bool ExpectTabLeavesShownBoxes(QWidget* form) {
  bool any = false;
  for (QPlainTextEdit* box : form->findChildren<QPlainTextEdit*>()) {
    if (!box->isVisible()) continue;
    any = true;
    SCOPED_TRACE(box->objectName().toStdString());
    box->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), box);
    const QString text = box->toPlainText();

    Press(box, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, box);
    EXPECT_EQ(box->toPlainText(), text);
    if (next && next != box) {
      Press(next, Qt::Key_Backtab, Qt::ShiftModifier, QString());
      EXPECT_EQ(QApplication::focusWidget(), box);
    }

    if (box->isReadOnly()) continue;
    box->setFocus();
    Press(box, Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->toPlainText().count(u'\t'), text.count(u'\t') + 1);
  }
  return any;
}

TEST(FormTextBoxesTest, TabLeavesEveryMultiLineBox) {
  testing_support::FreshSettings();
  MainWindow main;
  ASSERT_TRUE(main.StartedUp());
  const std::pair<const char*, std::function<QWidget*()>> forms[] = {
      {"card", [&main] { return static_cast<QWidget*>(OpenCardWindow(&main, QString(), QString())); }},
      {"custom combination", [] { return new CustomCombinationWindow(CustomCombinationOpening{}); }},
      {"character look-up", [] { return new CharacterLookupWindow(0); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    QPointer<QWidget> form = make();
    ASSERT_NE(form, nullptr);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(WaitFor([&form] { return form->isActiveWindow(); }));
    // Each page of a tab control shows its own boxes.
    QTabWidget* pages = form->findChild<QTabWidget*>();
    for (int page = 0; page < (pages ? pages->count() : 1); ++page) {
      SCOPED_TRACE(page);
      if (pages) pages->setCurrentIndex(page);
      EXPECT_TRUE(ExpectTabLeavesShownBoxes(form));
    }
    delete form.data();
  }
}

}  // namespace
}  // namespace lunavex
