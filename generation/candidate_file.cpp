#include "generation/candidate_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "generation/shuffle.h"
#include "platform/gbk.h"

namespace lunavex {

QString CandidateFilePath(const QString& folder, int n) {
  return folder + QStringLiteral("返回诗句集") + QString::number(n) +
         QStringLiteral(".txt");
}

bool WriteCandidateFile(const QString& folder, int n, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  bool encoded = true;
  const QByteArray bytes = gbk::Encode(text, &encoded);

  // A working file, deleted before its run ends: written in place, not
  // synced to the disk (a run holds the folder's lock while it exists).
  QFile file(CandidateFilePath(folder, n));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  return written && file.error() == QFileDevice::NoError && encoded;
}

QByteArray ReadCandidateFileBytes(const QString& folder, int n) {
  QFile file(CandidateFilePath(folder, n));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QStringList ReadCandidateFile(const QString& folder, int n) {
  return SplitCrlfLines(gbk::Decode(ReadCandidateFileBytes(folder, n)));
}

bool CopyCandidateFile(const QString& folder, int from, int to) {
  const QString target = CandidateFilePath(folder, to);
  QFile::remove(target);
  return QFile::copy(CandidateFilePath(folder, from), target);
}

void DeleteCandidateFiles(const QString& folder, int first, int last) {
  for (int n = first; n <= last; ++n) QFile::remove(CandidateFilePath(folder, n));
}

namespace {
// How long a run waits between two tries for the lock.
constexpr int kLockRetryMilliseconds = 20;
}  // namespace

void DeleteAllCandidateFiles(const QString& folder) {
  static const QRegularExpression kCandidate(QStringLiteral("^返回诗句集[0-9]+\\.txt(\\..*)?$"));
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("返回诗句集*")}, QDir::Files | QDir::Hidden | QDir::System)) {
    if (kCandidate.match(name).hasMatch()) QFile::remove(dir.filePath(name));
  }
}

std::optional<CandidateFolderLock> CandidateFolderLock::Acquire(const QString& folder,
                                                                const std::function<bool()>& stop,
                                                                const std::function<void()>& waiting) {
  const QString path = folder + QStringLiteral("返回诗句集.lock");
  bool told = false;
  while (!stop()) {
    FileLockAttempt attempt = FileLock::TryLock(path);
    if (attempt.Lock) {
      DeleteAllCandidateFiles(folder);
      return CandidateFolderLock(std::move(attempt.Lock));
    }
    if (!attempt.HeldElsewhere) return CandidateFolderLock(std::nullopt);
    if (!told && waiting) waiting();
    told = true;
    QThread::msleep(kLockRetryMilliseconds);
  }
  return std::nullopt;
}

}  // namespace lunavex
