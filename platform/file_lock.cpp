/*
 * Takes an exclusive flock without waiting and returns a FileLock that owns the open descriptor; a
 * move leaves -1 behind, and closing the descriptor releases the lock.
 */
#include "platform/file_lock.h"

#include <QFile>

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lunavex {

FileLockAttempt FileLock::TryLock(const QString& path) {
  FileLockAttempt attempt;
  // O_CLOEXEC stops programs started from here from inheriting the descriptor and so holding the
  // lock after this process lets go.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return attempt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Any other error leaves HeldElsewhere false.
    attempt.HeldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return attempt;
  }
  attempt.Lock = FileLock(fd);
  return attempt;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace lunavex
