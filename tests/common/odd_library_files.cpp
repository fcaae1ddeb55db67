/*
 * Builds, once, a list of named makers that leave nothing, make a folder, make a FIFO or write a
 * non-library file at a given path. Each test case is named by its entry.
 */
#include "common/odd_library_files.h"

#include <QDir>
#include <QFile>

#include "common/small_disk.h"

namespace testing_support {

const std::vector<OddLibraryFile>& OddLibraryFiles() {
  static const std::vector<OddLibraryFile> files = {
      {"Missing", [](const QString&) {}},
      {"Folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
      {"Fifo", [](const QString& p) { ASSERT_TRUE(MakeFifo(p)); }},
      {"NotALibrary",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("not a library\n");
       }},
  };
  return files;
}

std::string OddLibraryFileName(const testing::TestParamInfo<OddLibraryFile>& info) { return info.param.name; }

}  // namespace testing_support
