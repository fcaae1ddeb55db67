#include "platform/processes.h"

#include <QProcess>
#include <QStandardPaths>

namespace processes {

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

QStringList CalculatorPrograms() {
  return {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
}

QStringList NotepadPrograms() {
  return {"gedit", "gnome-text-editor", "kate", "kwrite", "mousepad", "pluma", "xed", "leafpad"};
}

QString StartCalculator() { return StartFirstAvailable(CalculatorPrograms()); }

QString StartNotepad() { return StartFirstAvailable(NotepadPrograms()); }

}  // namespace processes
