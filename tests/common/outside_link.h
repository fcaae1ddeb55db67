#pragma once
// A symbolic link in a file's place that names a file elsewhere, for the
// tests of writes that must replace such a link rather than write through it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace testing_support {

struct OutsideLink {
  QString Path;      // where the link stands
  QString Outside;   // the file it names, in a scratch folder of its own
  QByteArray Bytes;  // what that file holds
};

// Makes a link at path (replacing what is there) to a new file elsewhere.
OutsideLink MakeOutsideLink(const QString& path);

// Success when the file elsewhere still holds its bytes and the link's place
// holds a regular file of its own (no link) with bytes, when given.
::testing::AssertionResult LinkWasReplaced(const OutsideLink& link, const QByteArray* bytes = nullptr);

// Success when the link is still in place and the file it names now holds
// bytes.
::testing::AssertionResult WrittenThroughLink(const OutsideLink& link, const QByteArray& bytes);

}  // namespace testing_support
