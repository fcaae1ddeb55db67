#pragma once
// An exclusive advisory lock on a file (flock), held by one open file of
// this or another process at a time. The system releases it when its
// holder ends, a killed one too.
#include <QString>

#include <optional>

namespace lunavex {

struct FileLockAttempt;

class FileLock {
 public:
  // Tries once for the lock of the file at path (created when missing).
  static FileLockAttempt TryLock(const QString& path);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct FileLockAttempt {
  std::optional<FileLock> Lock;  // the lock, when it was free
  bool HeldElsewhere = false;    // another holder has it (else the file could not be opened)
};

}  // namespace lunavex
