// Test entry: a scratch home for the program's folders, then a QApplication
// (offscreen unless told otherwise) so that widget tests can run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "scratch.h"

namespace testing_support {
void SetScratchRoot(const QString& root);
}

int main(int argc, char** argv) {
  QTemporaryDir scratch(QDir::tempPath() + "/lunavex-test-XXXXXX");
  const QString root = scratch.path();
  for (const char* sub : {"home", "home/.local/share", "home/.config", "tmp"}) {
    QDir().mkpath(root + "/" + sub);
  }
  setenv("HOME", qPrintable(root + "/home"), 1);
  setenv("XDG_DATA_HOME", qPrintable(root + "/home/.local/share"), 1);
  setenv("XDG_CONFIG_HOME", qPrintable(root + "/home/.config"), 1);
  setenv("TMPDIR", qPrintable(root + "/tmp"), 1);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing_support::SetScratchRoot(root + "/tmp");

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
