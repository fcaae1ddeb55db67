#include "platform/processes.h"

#include <QProcess>
#include <QStandardPaths>

#include <sched.h>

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
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return sched_setaffinity(0, sizeof(one), &one) == 0;
  }
  return false;
}

}  // namespace lunavex::processes
