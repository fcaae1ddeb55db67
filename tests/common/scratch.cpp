/*
 * Makes per-test folders under the scratch home's tmp folder, named hint plus a process-wide
 * atomic count, so no two calls in a run share a name. Source and build folders come from the
 * environment, with compiled-in fallbacks.
 */
#include "scratch.h"

#include <QAtomicInt>
#include <QDir>

namespace testing_support {

namespace {
QAtomicInt counter;
}  // namespace

QString ScratchRoot() {
  // Never fall back on the real temporary folder: folders below are removed.
  if (ScratchHomeRoot().isEmpty()) qFatal("a scratch folder was asked for before the scratch home was made");
  return ScratchHomeRoot() + QStringLiteral("/tmp");
}

QString NewScratchFolder(const QString& hint) {
  // The hint "disk" gives <root>/tmp/disk0, then disk1, and so on.
  const QString path = ScratchRoot() + "/" + hint + QString::number(counter.fetchAndAddRelaxed(1));
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

QString SourceDir() { return qEnvironmentVariable("LUNAVEX_SOURCE_DIR", QStringLiteral(LUNAVEX_SOURCE_DIR)); }
QString BinaryDir() { return qEnvironmentVariable("LUNAVEX_BINARY_DIR", QStringLiteral(LUNAVEX_BINARY_DIR)); }

}  // namespace testing_support
