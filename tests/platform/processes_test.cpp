#include "platform/processes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "common/scoped_env.h"
#include "common/scratch.h"

namespace {

using testing_support::ScopedEnv;

// A fake program in folder that writes its name and arguments to marker.
void WriteFakeProgram(const QString& folder, const QString& name, const QString& marker) {
  QFile file(folder + "/" + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QString("#!/bin/sh\necho %1 \"$@\" > '%2.tmp' && /bin/mv '%2.tmp' '%2'\n").arg(name, marker).toUtf8());
  file.close();
  file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The fake program runs detached: wait until its marker appears (giving up
// after a long while, so that a failure does not hang the run).
QByteArray WaitForMarker(const QString& marker) {
  for (int i = 0; i < 6000 && !QFile::exists(marker); ++i) QThread::msleep(5);
  QFile file(marker);
  return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

class ProcessesTest : public ::testing::Test {
 protected:
  QString bin_ = testing_support::NewScratchFolder("bin");
  QString marker_ = bin_ + "/started.txt";
  ScopedEnv path_{"PATH", bin_.toUtf8()};
};

TEST_F(ProcessesTest, StartsTheFirstCalculatorFoundInOrder) {
  WriteFakeProgram(bin_, "xcalc", marker_);
  WriteFakeProgram(bin_, "galculator", marker_);
  EXPECT_EQ(processes::StartCalculator(), "galculator");
  EXPECT_EQ(WaitForMarker(marker_), "galculator");
}

TEST_F(ProcessesTest, StartsANotepadCounterpart) {
  WriteFakeProgram(bin_, "leafpad", marker_);
  EXPECT_EQ(processes::StartNotepad(), "leafpad");
  EXPECT_EQ(WaitForMarker(marker_), "leafpad");
}

TEST_F(ProcessesTest, ReportsFailureWhenNoneIsInstalled) {
  EXPECT_EQ(processes::StartCalculator(), "");
  EXPECT_EQ(processes::StartNotepad(), "");
  EXPECT_FALSE(processes::StartProgram(bin_ + "/missing-program"));
  EXPECT_FALSE(processes::StartProgram(""));
}

TEST_F(ProcessesTest, StartProgramPassesArguments) {
  WriteFakeProgram(bin_, "updater", marker_);
  EXPECT_TRUE(processes::StartProgram(bin_ + "/updater", {QStringLiteral("升级"), "b c"}));
  EXPECT_EQ(QString::fromUtf8(WaitForMarker(marker_)), QStringLiteral("updater 升级 b c"));
}

}  // namespace
