#pragma once
// Starting programs without waiting for them; the program's processor.
#include <QString>
#include <QStringList>

namespace lunavex::processes {

// Starts program (a path, or a name looked up in PATH) with arguments and
// does not wait. True when it started.
bool StartProgram(const QString& program, const QStringList& arguments = {});

// Starts the first of programs that is found in PATH and starts; returns
// its name, or "" when none started.
QString StartFirstAvailable(const QStringList& programs);

// The desktop calculators and text editors tried, in order, in place of
// "calc.exe" and "NOTEPAD.EXE".
QStringList CalculatorPrograms();
QStringList NotepadPrograms();

// StartFirstAvailable of the lists above.
QString StartCalculator();
QString StartNotepad();

// Pins the process, every thread it has, to the first processor the calling
// thread may run on; threads they start afterwards inherit that, and from
// then on a thread of the process that sets its processors itself (through
// sched_setaffinity or pthread_setaffinity_np, as the GL library's worker
// threads give themselves every processor) stays on that one. False when the
// processors could not be read or a thread could not be pinned.
bool PinToFirstAllowedProcessor();

}  // namespace lunavex::processes
