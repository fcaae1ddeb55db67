// Test entry for logic code that paints and measures fonts: a scratch home,
// then a QGuiApplication (offscreen unless told otherwise).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

#include "scratch.h"

int main(int argc, char** argv) {
  const testing_support::ScratchHome home;
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
