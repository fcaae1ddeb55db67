#pragma once
// The program's own libraries that are loaded when first needed (the web
// windows, the network download), so that a start loads none of them. Each
// lies beside the library that asks for it.
#include <QString>
#include <QtGlobal>

namespace lunavex {

// The file fileName in the folder of the library (or program) that holds
// code; beside the program when that cannot be told.
QString LibraryPathBeside(const void* code, const QString& fileName);

// Loads the library file at path and resolves symbol in it. Only a regular
// file is opened: a FIFO in its place would block the open. nullptr when it
// cannot be loaded or has no such symbol, and *reason then says why. A loaded
// library stays loaded for the rest of the run.
QFunctionPointer LoadLibraryEntry(const QString& path, const char* symbol, QString* reason);

}  // namespace lunavex
