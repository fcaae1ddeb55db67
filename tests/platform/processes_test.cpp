#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/scoped_env.h"
#include "common/scratch.h"
#include "common/wait_for.h"
#include "platform/processes.h"

namespace processes = lunavex::processes;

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
  testing_support::WaitFor([&marker] { return QFile::exists(marker); });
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

cpu_set_t Affinity() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  EXPECT_EQ(sched_getaffinity(0, sizeof(mask), &mask), 0);
  return mask;
}

// The processors this process could use when it started, before a test pinned it.
const cpu_set_t kAllowedAtStart = [] {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof(mask), &mask) != 0) CPU_ZERO(&mask);
  return mask;
}();

// Each test runs in a process of its own, so the pinning stays in this test.
TEST(PinToFirstAllowedProcessorTest, PinsEveryThreadToTheFirstAllowedProcessorAndNewThreadsInheritIt) {
  cpu_set_t allowed = Affinity();
  int last = -1;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  }
  ASSERT_GE(last, 0);
  // Only the last two processors allowed (processor 0 not among them where there are three or more): the lower one is
  // taken.
  cpu_set_t lastTwo;
  CPU_ZERO(&lastTwo);
  CPU_SET(last, &lastTwo);
  CPU_SET(last == 0 ? 0 : last - 1, &lastTwo);
  const int first = last == 0 ? 0 : last - 1;
  ASSERT_EQ(sched_setaffinity(0, sizeof(lastTwo), &lastTwo), 0);

  // A thread that runs already, started before the pin from the wider set.
  std::atomic<pid_t> earlierTid{0};
  std::atomic<bool> release{false};
  std::thread earlier([&] {
    earlierTid = pid_t(syscall(SYS_gettid));
    testing_support::WaitFor([&] { return bool(release); });
  });
  EXPECT_TRUE(testing_support::WaitFor([&] { return earlierTid != 0; }));

  ASSERT_TRUE(processes::PinToFirstAllowedProcessor());
  const cpu_set_t pinned = Affinity();
  EXPECT_EQ(CPU_COUNT(&pinned), 1);
  EXPECT_TRUE(CPU_ISSET(first, &pinned));

  cpu_set_t ofEarlier;
  CPU_ZERO(&ofEarlier);
  EXPECT_EQ(sched_getaffinity(earlierTid, sizeof(ofEarlier), &ofEarlier), 0);
  EXPECT_TRUE(CPU_EQUAL(&ofEarlier, &pinned));
  release = true;
  earlier.join();

  cpu_set_t inThread;
  CPU_ZERO(&inThread);
  std::thread([&inThread] { inThread = Affinity(); }).join();
  EXPECT_TRUE(CPU_EQUAL(&inThread, &pinned));
}

// Once the process is pinned, a thread that sets its own processors (as the
// GL library's worker threads give themselves every one) stays on the pinned
// one, whichever call it makes; another process is set as asked.
TEST(PinToFirstAllowedProcessorTest, KeepsThreadsThatAskForMoreProcessorsOnThePinnedOne) {
  if (CPU_COUNT(&kAllowedAtStart) < 2) GTEST_SKIP() << "one processor only: nothing to stay off";
  const cpu_set_t every = Affinity();
  // A pin cannot be undone in the process: this test needs one of its own, as ctest runs it.
  if (!CPU_EQUAL(&every, &kAllowedAtStart)) GTEST_SKIP() << "an earlier test in this process pinned it: run it alone";
  ASSERT_TRUE(processes::PinToFirstAllowedProcessor());
  const cpu_set_t pinned = Affinity();
  ASSERT_EQ(CPU_COUNT(&pinned), 1);

  const struct {
    const char* call;
    std::function<int()> ask;
  } asks[] = {
      {"pthread_setaffinity_np", [&every] { return pthread_setaffinity_np(pthread_self(), sizeof(every), &every); }},
      {"sched_setaffinity(0)", [&every] { return sched_setaffinity(0, sizeof(every), &every); }},
      {"sched_setaffinity(tid)",
       [&every] { return sched_setaffinity(pid_t(syscall(SYS_gettid)), sizeof(every), &every); }},
  };
  for (const auto& ask : asks) {
    int result = -1;
    cpu_set_t after;
    std::thread([&] {
      result = ask.ask();
      after = Affinity();
    }).join();
    EXPECT_EQ(result, 0) << ask.call;
    EXPECT_TRUE(CPU_EQUAL(&after, &pinned)) << ask.call << " took " << CPU_COUNT(&after) << " processors";
  }

  const pid_t child = fork();
  if (child == 0) {
    pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  EXPECT_EQ(sched_setaffinity(child, sizeof(every), &every), 0);
  cpu_set_t ofChild;
  CPU_ZERO(&ofChild);
  EXPECT_EQ(sched_getaffinity(child, sizeof(ofChild), &ofChild), 0);
  EXPECT_TRUE(CPU_EQUAL(&ofChild, &every));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace
