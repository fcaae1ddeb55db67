#pragma once
// Scratch folders for tests: every test program runs with HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME and TMPDIR pointing into one temporary folder of its own.
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// Made first thing in a test program's main(): a temporary folder holding
// home/, home/.local/share, home/.config and tmp/, with HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME and TMPDIR pointed there; removed when it goes.
class ScratchHome {
 public:
  ScratchHome();

 private:
  QTemporaryDir dir_;
};

// The root scratch folder of this test program (ends without a separator).
QString ScratchRoot();

// A new empty folder below the scratch root, unique per call.
QString NewScratchFolder(const QString& hint = QStringLiteral("t"));

// Source and build folders of the project, from the test environment.
QString SourceDir();
QString BinaryDir();

}  // namespace testing_support
