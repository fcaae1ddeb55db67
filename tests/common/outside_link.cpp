/*
 * Sets up a symbolic link whose target holds known bytes in a separate scratch folder. The checks
 * then tell whether code wrote through the link or replaced it, both reading the record
 * MakeOutsideLink returned.
 */
#include "outside_link.h"

#include <QFile>
#include <QFileInfo>

#include "scratch.h"

namespace testing_support {

namespace {

QByteArray Bytes(const QString& path) {
  QFile file(path);
  // An unreadable file reads as "<unreadable>", so a missing file fails a comparison with the
  // known bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}  // namespace

OutsideLink MakeOutsideLink(const QString& path) {
  OutsideLink link{path, NewScratchFolder("outside") + QStringLiteral("/kept.txt"),
                   QByteArray("a file of the user's, elsewhere\n")};
  QFile outside(link.Outside);
  EXPECT_TRUE(outside.open(QIODevice::WriteOnly) && outside.write(link.Bytes) == link.Bytes.size());
  outside.close();
  // Whatever stands at path is removed first, because QFile::link fails when a file of that name
  // exists.
  QFile::remove(path);
  EXPECT_TRUE(QFile::link(link.Outside, path)) << path.toStdString();
  return link;
}

::testing::AssertionResult LinkWasReplaced(const OutsideLink& link, const QByteArray* bytes) {
  if (Bytes(link.Outside) != link.Bytes) {
    return ::testing::AssertionFailure() << "written through the link into " << link.Outside.toStdString();
  }
  const QFileInfo place(link.Path);
  // isSymLink is checked first, since QFileInfo follows links and isFile alone would pass for a
  // link to a regular file.
  if (place.isSymLink() || !place.isFile()) {
    return ::testing::AssertionFailure() << link.Path.toStdString() << " is no regular file of its own";
  }
  if (bytes && Bytes(link.Path) != *bytes) {
    return ::testing::AssertionFailure() << link.Path.toStdString() << " holds " << Bytes(link.Path).toStdString();
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WrittenThroughLink(const OutsideLink& link, const QByteArray& bytes) {
  if (!QFileInfo(link.Path).isSymLink()) {
    return ::testing::AssertionFailure() << "the link at " << link.Path.toStdString() << " is gone";
  }
  if (Bytes(link.Outside) != bytes) {
    return ::testing::AssertionFailure() << link.Outside.toStdString() << " holds "
                                         << Bytes(link.Outside).toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
