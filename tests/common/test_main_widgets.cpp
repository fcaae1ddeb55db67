// Test entry for window code: a scratch home, then a QApplication (offscreen
// unless told otherwise) with the guard against unanswered dialogs.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "modal_answers.h"
#include "scratch.h"

int main(int argc, char** argv) {
  const testing_support::ScratchHome home;
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  testing_support::GuardAgainstUnansweredDialogs();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
