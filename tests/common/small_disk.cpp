/*
 * SmallDisk mounts a size-limited tmpfs on a new scratch folder, can fill it with one filler file
 * until a write fails with ENOSPC, frees it again, and can remount it read-only. Its destructor
 * detaches the mount. ReturnsWithoutWaitingOnFifo runs a call on its own thread. If the call is
 * still running at the timeout, it keeps opening the FIFO from both ends until the call's blocked
 * open or read can finish and the thread ends.
 */
#include "small_disk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scratch.h"

namespace testing_support {

namespace {
QString FillerPath(const QString& root) { return root + QStringLiteral("/.filler"); }
}  // namespace

SmallDisk::SmallDisk(qint64 bytes) : path_(NewScratchFolder(QStringLiteral("disk"))) {
  const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
  if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0) {
    mounted_ = true;
  } else {
    // Mounting needs privilege; the errno text kept here is what a skipping test prints.
    whyNot_ = QStringLiteral("a tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
  }
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH unmounts even while something on the disk is still open.
  if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

bool SmallDisk::Fill() {
  const int fd =
      ::open(QFile::encodeName(FillerPath(path_)).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const QByteArray block(4096, 'f');
  bool full = false;
  // Blocks are 4096 bytes, at most 2^20 of them, and the loop stops at the first ENOSPC. The
  // default 256 KiB disk therefore fills after roughly 64 blocks.
  for (int i = 0; i < 1 << 20 && !full; ++i) {
    if (::write(fd, block.constData(), size_t(block.size())) < 0) full = errno == ENOSPC;
  }
  // The last partial page.
  while (full && ::write(fd, "f", 1) == 1) {}
  ::close(fd);
  return full;
}

void SmallDisk::Free() { QFile::remove(FillerPath(path_)); }

bool SmallDisk::MakeReadOnly() {
  return mounted_ && ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                             MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}

bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

bool ReturnsWithoutWaitingOnFifo(const QString& fifoPath, const std::function<void()>& call, int timeoutMs) {
  // std::launch::async makes sure the call runs on its own thread, so the wait below can time out.
  std::future<void> done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready) {
    // get() also rethrows any exception the call threw.
    done.get();
    return true;
  }
  // Free the call: a reader and a writer that open and go again, until it ends.
  const QByteArray name = QFile::encodeName(fifoPath);
  // The FIFO is opened again every 50 ms, because the call may open it more than once. The
  // nonblocking reader and writer each let a blocked open on the other end complete. Draining the
  // reader keeps a writing call from filling the pipe.
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    if (reader >= 0) {
      char sink[4096];
      while (::read(reader, sink, sizeof sink) > 0) {}
      ::close(reader);
    }
  }
  // The call has ended here, so get() does not block.
  done.get();
  return false;
}

}  // namespace testing_support
