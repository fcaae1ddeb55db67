#pragma once
// What may stand where a library of the program should be: nothing, a
// folder, a FIFO (an open of it would block for ever) and a file that is no
// library. For parameterised tests of the libraries loaded on demand.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace testing_support {

struct OddLibraryFile {
  const char* name;
  void (*make)(const QString& path);
};

const std::vector<OddLibraryFile>& OddLibraryFiles();
std::string OddLibraryFileName(const testing::TestParamInfo<OddLibraryFile>& info);

}  // namespace testing_support
