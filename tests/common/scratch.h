#pragma once
// Scratch folders for tests: every test program runs in a scratch home of its
// own (see scratch_home.h), made first thing in its main().
#include <QString>

#include "scratch_home.h"

namespace testing_support {

// The temporary folder of the scratch home (TMPDIR as the program started;
// ends without a separator).
QString ScratchRoot();

// A new empty folder below the scratch root, unique per call.
QString NewScratchFolder(const QString& hint = QStringLiteral("t"));

// Source and build folders of the project, from the test environment.
QString SourceDir();
QString BinaryDir();

}  // namespace testing_support
