#pragma once
// Candidate files: the candidate lines of title character n, kept in a
// folder (the data folder) as GBK text, each line followed by CRLF.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "platform/checked_file.h"
#include "platform/file_lock.h"

namespace lunavex {

// folder (ending in "/") + "返回诗句集" + n + ".txt".
QString CandidateFilePath(const QString& folder, int n);

// The file's bytes for lines: each line and CRLF, GBK. *encoded turns false
// when a line had no GBK form (the codec's substitute stands in its place).
QByteArray CandidateFileBytes(const QStringList& lines, bool* encoded = nullptr);

// Writes candidate file n whole (WriteFileChecked, not synced: a working
// file), replacing a file or a link of that name; the result tells a failure.
FileWriteResult WriteCandidateFileBytes(const QString& folder, int n, const QByteArray& bytes);

// The same for lines. An empty list gives a file of 0 bytes. False when the
// file could not be written, or when a line had no GBK form.
bool WriteCandidateFile(const QString& folder, int n, const QStringList& lines);

// The lines of candidate file n; a missing or unreadable file, and one that
// is no regular file (a FIFO is not waited on), has no lines.
QStringList ReadCandidateFile(const QString& folder, int n);
// Its bytes; such a file has none.
QByteArray ReadCandidateFileBytes(const QString& folder, int n);

// Deletes candidate files first..last; missing ones are skipped.
void DeleteCandidateFiles(const QString& folder, int first, int last);

// The candidate files of a folder belong to one run at a time, also across
// programs on the same data folder: a run holds this lock from its first
// candidate file until it has read and deleted the last one.
class CandidateFolderLock {
 public:
  // Waits for the lock of folder ("返回诗句集.lock" there), trying every few
  // milliseconds; waiting() is called once when the lock is held elsewhere.
  // Nothing when stop() turned true first. Once it holds the lock it deletes
  // every candidate file in the folder: they are what a killed run left
  // behind. Where the lock file cannot be made (a folder that cannot be
  // written, where no candidate file can be written either) the run goes on
  // without it.
  static std::optional<CandidateFolderLock> Acquire(const QString& folder, const std::function<bool()>& stop,
                                                    const std::function<void()>& waiting = {});

  bool Held() const { return lock_.has_value(); }

 private:
  explicit CandidateFolderLock(std::optional<FileLock> lock) : lock_(std::move(lock)) {}
  std::optional<FileLock> lock_;
};

// Deletes every candidate file in folder ("返回诗句集" + number + ".txt", and
// the unfinished forms of such a file).
void DeleteAllCandidateFiles(const QString& folder);

}  // namespace lunavex
