#include "platform/processes.h"

#include <QProcess>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The processor the process is pinned to; -1 before the pin.
std::atomic<int> pinnedProcessor{-1};

// What the C library's sched_setaffinity does, which the one below stands in
// front of.
int SetTaskAffinity(pid_t task, size_t size, const cpu_set_t* set) {
  return int(syscall(SYS_sched_setaffinity, task, size, set));
}

// Once the process is pinned: true, with the pinned processor alone in kept.
bool KeepPinned(cpu_set_t* kept) {
  const int processor = pinnedProcessor.load();
  if (processor < 0) return false;
  CPU_ZERO(kept);
  CPU_SET(processor, kept);
  return true;
}

bool IsThreadOfThisProcess(pid_t task) {
  if (task == 0) return true;
  char path[48];
  std::snprintf(path, sizeof(path), "/proc/self/task/%d", int(task));
  return access(path, F_OK) == 0;
}

}  // namespace

// These stand in front of the C library's functions for the whole process
// (the program's library is looked up before the C library): a thread of the
// pinned process that asks for other processors, as the GL library's worker
// threads ask for every one, stays on the pinned processor.
extern "C" int sched_setaffinity(pid_t task, size_t size, const cpu_set_t* set) noexcept {
  cpu_set_t kept;
  if (IsThreadOfThisProcess(task) && KeepPinned(&kept)) return SetTaskAffinity(task, sizeof(kept), &kept);
  return SetTaskAffinity(task, size, set);
}

extern "C" int pthread_setaffinity_np(pthread_t thread, size_t size, const cpu_set_t* set) noexcept {
  using Function = int (*)(pthread_t, size_t, const cpu_set_t*);
  static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "pthread_setaffinity_np"));
  if (next == nullptr) return ENOSYS;
  cpu_set_t kept;
  if (KeepPinned(&kept)) return next(thread, sizeof(kept), &kept);
  return next(thread, size, set);
}

namespace lunavex::processes {

bool StartProgram(const QString& program, const QStringList& arguments) {
  if (program.isEmpty()) return false;
  return QProcess::startDetached(program, arguments);
}

QString StartFirstAvailable(const QStringList& programs) {
  for (const QString& name : programs) {
    const QString path = QStandardPaths::findExecutable(name);
    if (!path.isEmpty() && StartProgram(path)) return name;
  }
  return QString();
}

QStringList CalculatorPrograms() { return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}; }

QStringList NotepadPrograms() {
  return {"gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "pluma", "xed", "leafpad"};
}

QString StartCalculator() { return StartFirstAvailable(CalculatorPrograms()); }

QString StartNotepad() { return StartFirstAvailable(NotepadPrograms()); }

bool PinToFirstAllowedProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return false;
  int first = -1;
  for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) first = cpu;
  }
  if (first < 0) return false;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  if (SetTaskAffinity(0, sizeof(one), &one) != 0) return false;
  // From here on a thread that sets its own processors keeps to this one,
  // also while the others are pinned below.
  pinnedProcessor = first;
  // Every other thread as well; a thread that an unpinned one started while
  // the list was read shows up on the next reading.
  bool allPinned = true;
  std::set<pid_t> pinned{pid_t(syscall(SYS_gettid))};
  for (bool found = true; found;) {
    found = false;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return false;
    while (const dirent* entry = readdir(tasks)) {
      char* end = nullptr;
      const long tid = std::strtol(entry->d_name, &end, 10);
      if (end == entry->d_name || *end != '\0' || !pinned.insert(pid_t(tid)).second) continue;
      found = true;
      if (SetTaskAffinity(pid_t(tid), sizeof(one), &one) != 0 && errno != ESRCH) allPinned = false;
    }
    closedir(tasks);
  }
  return allPinned;
}

}  // namespace lunavex::processes
