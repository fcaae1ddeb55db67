/*
 * Checks the window opener: OpenWindow<T> builds, shows and returns one window of class T, and
 * while it is open a further call raises and restores that window instead of building another,
 * while FindOpenWindow<T> returns the open one or null. Closed windows are deleted later by
 * deferred deletion, flushed here by hand because no event loop runs. OwnedWindowFlags sets how an
 * owned window is decorated, and DestroyRemainingWindows tears down whatever is still open. Each
 * TestWindow tag is a distinct class with its own counters, so each test's counts start at zero.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWindow>

#include <functional>

#include "app/widgets/window_opener.h"
#include "common/modal_answers.h"

namespace {

using lunavex::FindOpenWindow;
using lunavex::OpenWindow;
using testing_support::ModalWatch;

struct Counts {
  int created = 0;
  int destroyed = 0;
};

// The tag only makes each instantiation a separate class, with separate static counts and its own
// open-window slot in the opener.
template <int Tag>
class TestWindow : public QWidget {
 public:
  static Counts counts;
  // Extra arguments given to OpenWindow reach this constructor, as the first test shows with its
  // text.
  explicit TestWindow(QString text = QString()) : text(std::move(text)) { ++counts.created; }
  ~TestWindow() override { ++counts.destroyed; }
  QString text;
};
template <int Tag>
Counts TestWindow<Tag>::counts;

// Without this flush the deletions queued when windows close never run and the destroyed counts
// stay at zero.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(WindowOpenerTest, SecondOpenBringsTheOpenWindowBackInsteadOfCreatingOne) {
  using W = TestWindow<1>;
  QWidget owner;
  W* window = OpenWindow<W>(&owner, false, QStringLiteral("第一"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), &owner);
  EXPECT_EQ(FindOpenWindow<W>(), window);

  window->showMinimized();
  W* again = OpenWindow<W>(&owner, false, QStringLiteral("第二"));
  EXPECT_EQ(again, window);
  EXPECT_EQ(W::counts.created, 1);
  EXPECT_EQ(window->text, QStringLiteral("第一"));  // the created handler did not run again
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(window->isVisible());

  window->close();
  // The window is forgotten as soon as it closes, before it is deleted.
  EXPECT_EQ(FindOpenWindow<W>(), nullptr);
  DeleteClosedWindows();
  EXPECT_EQ(W::counts.destroyed, 1);

  W* fresh = OpenWindow<W>(nullptr, false);
  EXPECT_EQ(W::counts.created, 2);
  EXPECT_EQ(fresh->parentWidget(), nullptr);
  fresh->close();
  DeleteClosedWindows();
}

TEST(WindowOpenerTest, ModalOpenReturnsAfterTheWindowIsDestroyed) {
  using W = TestWindow<2>;
  bool wasModal = false;
  // Called with each modal widget the watch sees; it records whether our window is modal and
  // closes it so the blocking open can return.
  const ModalWatch watch([&](QWidget*) {
    W* open = FindOpenWindow<W>();
    if (!open) return false;
    wasModal = open->isModal();
    open->close();
    return true;
  });
  // A modal open blocks until the window is gone and then returns null; the window is already
  // destroyed without any flush.
  EXPECT_EQ(OpenWindow<W>(nullptr, true), nullptr);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(W::counts.created, 1);
  EXPECT_EQ(W::counts.destroyed, 1);
  EXPECT_EQ(FindOpenWindow<W>(), nullptr);
}

TEST(WindowOpenerTest, EachWindowClassHasItsOwnWindow) {
  using A = TestWindow<3>;
  using B = TestWindow<4>;
  A* a = OpenWindow<A>(nullptr, false);
  B* b = OpenWindow<B>(nullptr, false);
  EXPECT_NE(static_cast<QWidget*>(a), static_cast<QWidget*>(b));
  EXPECT_EQ(FindOpenWindow<A>(), a);
  EXPECT_EQ(FindOpenWindow<B>(), b);
  delete b;  // destroyed without closing
  // Deleting a window without closing it also empties its slot, while the other class's window
  // stays found.
  EXPECT_EQ(FindOpenWindow<B>(), nullptr);
  EXPECT_EQ(FindOpenWindow<A>(), a);
  a->close();
  DeleteClosedWindows();
  EXPECT_EQ(A::counts.destroyed, 1);
}

// A window that takes its owner in its constructor, as the web windows do.
class OwnedFromBirth : public QWidget {
 public:
  explicit OwnedFromBirth(QWidget* owner = nullptr)
      : QWidget(owner, lunavex::OwnedWindowFlags(owner)), ownerAtConstruction(owner) {}
  QWidget* ownerAtConstruction;
  int parentChanges = 0;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ParentChange) ++parentChanges;
    QWidget::changeEvent(event);
  }
};

TEST(WindowOpenerTest, OwnedWindowsAreDialogsWithTheButtonsOfAWindow) {
  QWidget owner;
  const Qt::WindowFlags owned = lunavex::OwnedWindowFlags(&owner);
  EXPECT_EQ(owned & Qt::WindowType_Mask, Qt::Dialog);
  for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                              Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_TRUE(owned.testFlag(hint)) << hint;
  }
  EXPECT_EQ(lunavex::OwnedWindowFlags(nullptr), Qt::Window);

  // Opened through the opener, either kind of window class ends up owned so.
  auto* plain = OpenWindow<TestWindow<5>>(&owner, false);
  // A class whose constructor takes no owner still ends up a dialog of the owner, so the opener
  // sets parent and flags itself.
  EXPECT_EQ(plain->windowType(), Qt::Dialog);
  EXPECT_EQ(plain->parentWidget(), &owner);
  auto* born = OpenWindow<OwnedFromBirth>(&owner, false);
  EXPECT_EQ(born->ownerAtConstruction, &owner);
  EXPECT_EQ(born->windowType(), Qt::Dialog);
  EXPECT_EQ(born->parentChanges, 0);  // never reparented
  EXPECT_TRUE(born->isVisible());

  // Without an owner: a window of its own.
  plain->close();
  born->close();
  DeleteClosedWindows();
  auto* alone = OpenWindow<OwnedFromBirth>(nullptr, false);
  EXPECT_EQ(alone->ownerAtConstruction, nullptr);
  EXPECT_EQ(alone->windowType(), Qt::Window);
  EXPECT_EQ(alone->parentWidget(), nullptr);
  alone->close();
  DeleteClosedWindows();
}

// How a window class makes itself: as a window of its own, as a child of the
// owner it is given, or owned from the start; each asks to be maximised.
enum class Birth { Alone, ChildOfOwner, Owned };

template <Birth B>
class MaximisedAtBirth : public QWidget {
 public:
  explicit MaximisedAtBirth(QWidget* owner = nullptr)
      : QWidget(B == Birth::Alone ? nullptr : owner,
                B == Birth::Owned ? lunavex::OwnedWindowFlags(owner) : Qt::WindowFlags()) {
    // The maximised state is asked for before the window is shown or has a native handle.
    setWindowState(windowState() | Qt::WindowMaximized);
  }
};

TEST(WindowOpenerTest, AStateAskedForWhenMadeReachesTheWindowSystem) {
  QWidget owner;
  const std::pair<const char*, std::function<QWidget*()>> openings[] = {
      {"alone", [&owner] { return OpenWindow<MaximisedAtBirth<Birth::Alone>>(&owner, false); }},
      {"child of its owner", [&owner] { return OpenWindow<MaximisedAtBirth<Birth::ChildOfOwner>>(&owner, false); }},
      {"owned", [&owner] { return OpenWindow<MaximisedAtBirth<Birth::Owned>>(&owner, false); }},
  };
  for (const auto& [name, open] : openings) {
    QWidget* window = open();
    ASSERT_NE(window, nullptr) << name;
    // Even the class built as a plain child widget comes out a top-level window.
    EXPECT_TRUE(window->isWindow()) << name;
    ASSERT_NE(window->windowHandle(), nullptr) << name;
    // The state must reach the native window, not just the widget's own record of it.
    EXPECT_TRUE(window->windowHandle()->windowStates().testFlag(Qt::WindowMaximized)) << name;
    EXPECT_TRUE(window->isMaximized()) << name;
    window->close();
    DeleteClosedWindows();
  }
}

TEST(WindowOpenerTest, RemainingWindowsAreDestroyed) {
  using W = TestWindow<6>;
  using Owned = TestWindow<7>;
  W* alone = OpenWindow<W>(nullptr, false);
  OpenWindow<Owned>(alone, false);  // goes with its owner
  // Deletes straight away: both counts change without any deferred-delete flush, and the owned
  // window goes with its owner.
  lunavex::DestroyRemainingWindows();
  EXPECT_EQ(W::counts.destroyed, 1);
  EXPECT_EQ(Owned::counts.destroyed, 1);
  EXPECT_EQ(FindOpenWindow<W>(), nullptr);
  EXPECT_EQ(FindOpenWindow<Owned>(), nullptr);
}

}  // namespace
