#pragma once
// Candidate files: the candidate lines of title character n, kept in a
// folder (the data folder) as GBK text, each line followed by CRLF.
#include <QString>
#include <QStringList>

namespace lunavex {

// folder (ending in "/") + "返回诗句集" + n + ".txt".
QString CandidateFilePath(const QString& folder, int n);

// Writes the whole file at once, replacing a file of that name only when
// the new one is complete. An empty list gives a file of 0 bytes. False when
// the file could not be written, or when a line had no GBK form (it is then
// written with the codec's substitute).
bool WriteCandidateFile(const QString& folder, int n, const QStringList& lines);

// The lines of candidate file n; a missing or unreadable file has no lines.
QStringList ReadCandidateFile(const QString& folder, int n);

// Deletes candidate files first..last; missing ones are skipped.
void DeleteCandidateFiles(const QString& folder, int first, int last);

}  // namespace lunavex
