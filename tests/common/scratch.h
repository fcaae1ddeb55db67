#pragma once
// Scratch folders for tests: every test program runs with HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME and TMPDIR pointing into one temporary folder of its own.
#include <QString>

namespace testing_support {

// The root scratch folder of this test program (ends without a separator).
QString ScratchRoot();

// A new empty folder below the scratch root, unique per call.
QString NewScratchFolder(const QString& hint = QStringLiteral("t"));

// Source and build folders of the project, from the test environment.
QString SourceDir();
QString BinaryDir();

}  // namespace testing_support
