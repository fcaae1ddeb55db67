#pragma once
// The two database files in the data folder and their connections, which stay
// open for the program's life: the poem database (read only) and the custom
// data database (the user's archive).
#include <QByteArray>
#include <QString>

#include <functional>

#include "platform/database.h"

namespace lunavex {

// Where the database images come from; called only for a file that is missing.
struct DatabaseImages {
  std::function<QByteArray()> poem;
  std::function<QByteArray()> customData;
};

DatabaseConnection& PoemDatabase();
DatabaseConnection& CustomDataDatabase();

// Writes each database file that is missing at Globals().PoemDatabasePath and
// Globals().CustomDatabasePath from its image, then opens both connections.
// A file that exists is never written. A file that cannot be written (a full
// disk, a folder without rights) is reported at once with the reason, and its
// connection's failure is not reported again. A poem database that exists
// but is not one (or is no regular file, such as a FIFO) is reported once and
// left as it is. Runs on the window thread.
void PrepareDatabases();  // with the images the program carries
void PrepareDatabases(const DatabaseImages& images);

// Connects the connection to the file when it is not connected yet; then
// binds the record set (when given) to it.
void OpenDatabase(RecordSet* recordSet, DatabaseConnection& connection, const QString& path, const QString& password,
                  ConnectMode mode = ConnectMode::ReadWrite);

enum class WriteOnceResult { Written, Existed, Failed };

// Creates the file at path with the bytes, whole or not at all, never
// replacing a file that exists (CreateFileChecked). *reason tells a failure.
WriteOnceResult WriteFileOnce(const QString& path, const QByteArray& bytes,
                              const std::function<bool()>& beforeRename = {}, QString* reason = nullptr);

}  // namespace lunavex
