/*
 * Builds, writes, reads and deletes the per-character candidate files as GBK text with CRLF line
 * ends, and guards their folder with a lock file. CandidateFileBytes joins the lines,
 * WriteCandidateFileBytes stores them through WriteFileChecked, and ReadCandidateFile decodes and
 * splits them back. Taking the lock sweeps away every leftover candidate file, so a run starts
 * with none in the folder.
 */
#include "generation/candidate_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "generation/shuffle.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"

namespace lunavex {

QString CandidateFilePath(const QString& folder, int n) {
  return folder + QStringLiteral("返回诗句集") + QString::number(n) + QStringLiteral(".txt");
}

QByteArray CandidateFileBytes(const QStringList& lines, bool* encoded) {
  QString text;
  qsizetype size = 0;
  // Each line adds two characters for CRLF, so the text is reserved once: lines of 5 and 7
  // characters reserve 16.
  for (const QString& line : lines) size += line.size() + 2;
  text.reserve(size);
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return gbk::Encode(text, encoded);
}

FileWriteResult WriteCandidateFileBytes(const QString& folder, int n, const QByteArray& bytes) {
  // A working file, deleted before its run ends: checked, never synced (a
  // run holds the folder's lock while it exists), never written through a link.
  return WriteFileChecked(CandidateFilePath(folder, n), bytes, FileDurability::Working, LinkAtPath::Replace);
}

bool WriteCandidateFile(const QString& folder, int n, const QStringList& lines) {
  bool encoded = true;
  const QByteArray bytes = CandidateFileBytes(lines, &encoded);
  // True only when both the write and the GBK encoding succeeded.
  return WriteCandidateFileBytes(folder, n, bytes).Written && encoded;
}

QByteArray ReadCandidateFileBytes(const QString& folder, int n) {
  // A FIFO or a folder in the file's place reads as no lines, at once.
  return ReadFileChecked(CandidateFilePath(folder, n)).Bytes;
}

QStringList ReadCandidateFile(const QString& folder, int n) {
  return SplitCrlfLines(gbk::Decode(ReadCandidateFileBytes(folder, n)));
}

void DeleteCandidateFiles(const QString& folder, int first, int last) {
  for (int n = first; n <= last; ++n) QFile::remove(CandidateFilePath(folder, n));
}

namespace {
// How long a run waits between two tries for the lock.
constexpr int kLockRetryMilliseconds = 20;
}  // namespace

void DeleteAllCandidateFiles(const QString& folder) {
  // The pattern needs digits after the name, so the wildcard listing's other matches, such as the
  // lock file, are left in place.
  static const QRegularExpression kCandidate(QStringLiteral("^返回诗句集[0-9]+\\.txt(\\..*)?$"));
  const QDir dir(folder);
  // Hidden and System entries are listed too, so leftovers with those attributes are also removed.
  for (const QString& name :
       dir.entryList({QStringLiteral("返回诗句集*")}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (kCandidate.match(name).hasMatch()) QFile::remove(dir.filePath(name));
  }
}

std::optional<CandidateFolderLock> CandidateFolderLock::Acquire(const QString& folder,
                                                                const std::function<bool()>& stop,
                                                                const std::function<void()>& waiting) {
  const QString path = folder + QStringLiteral("返回诗句集.lock");
  bool told = false;
  // Retries every kLockRetryMilliseconds until the lock is taken or stop() is true; a stop yields
  // nullopt.
  while (!stop()) {
    FileLockAttempt attempt = FileLock::TryLock(path);
    if (attempt.Lock) {
      // Leftovers are deleted only once the lock is held, so a live run's files are never touched.
      DeleteAllCandidateFiles(folder);
      return CandidateFolderLock(std::move(attempt.Lock));
    }
    // Any failure other than contention gives a lock that holds nothing, and the run goes on
    // without one.
    if (!attempt.HeldElsewhere) return CandidateFolderLock(std::nullopt);
    // told limits waiting() to the first contention.
    if (!told && waiting) waiting();
    told = true;
    QThread::msleep(kLockRetryMilliseconds);
  }
  return std::nullopt;
}

}  // namespace lunavex
