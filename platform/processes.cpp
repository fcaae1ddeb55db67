#include "platform/processes.h"

#include <QProcess>
#include <QStandardPaths>

#include <dirent.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <set>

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
  if (sched_setaffinity(0, sizeof(one), &one) != 0) return false;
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
      if (sched_setaffinity(pid_t(tid), sizeof(one), &one) != 0 && errno != ESRCH) allPinned = false;
    }
    closedir(tasks);
  }
  return allPinned;
}

}  // namespace lunavex::processes
