#include "scratch.h"

#include <QAtomicInt>
#include <QDir>

namespace testing_support {

namespace {
QString& Root() {
  static QString root;
  return root;
}
QAtomicInt counter;
}  // namespace

void SetScratchRoot(const QString& root) { Root() = root; }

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
