// Test entry for code without windows: a scratch home, then a QCoreApplication.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "scratch.h"

int main(int argc, char** argv) {
  const testing_support::ScratchHome home;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
