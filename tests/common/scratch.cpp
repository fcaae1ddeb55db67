#include "scratch.h"

#include <QAtomicInt>
#include <QDir>

#include <cstdlib>

namespace testing_support {

namespace {
QString& Root() {
  static QString root;
  return root;
}
QAtomicInt counter;
}  // namespace

ScratchHome::ScratchHome() : dir_(QDir::tempPath() + "/lunavex-test-XXXXXX") {
  const QString root = dir_.path();
  for (const char* sub : {"home", "home/.local/share", "home/.config", "tmp"}) {
    QDir().mkpath(root + "/" + sub);
  }
  setenv("HOME", qPrintable(root + "/home"), 1);
  setenv("XDG_DATA_HOME", qPrintable(root + "/home/.local/share"), 1);
  setenv("XDG_CONFIG_HOME", qPrintable(root + "/home/.config"), 1);
  setenv("TMPDIR", qPrintable(root + "/tmp"), 1);
  Root() = root + "/tmp";
}

QString ScratchRoot() { return Root(); }

QString NewScratchFolder(const QString& hint) {
  const QString path = Root() + "/" + hint + QString::number(counter.fetchAndAddRelaxed(1));
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

QString SourceDir() { return qEnvironmentVariable("LUNAVEX_SOURCE_DIR", QStringLiteral(LUNAVEX_SOURCE_DIR)); }
QString BinaryDir() { return qEnvironmentVariable("LUNAVEX_BINARY_DIR", QStringLiteral(LUNAVEX_BINARY_DIR)); }

}  // namespace testing_support
