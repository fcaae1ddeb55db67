#pragma once
// File-system traps for the tests of the program's own files: a small tmpfs
// that can be filled to the last byte, and FIFOs in a file's place.
#include <QByteArray>
#include <QString>

#include <functional>

namespace testing_support {

// A tmpfs of the given size mounted on a new scratch folder (we run as root
// where the suite runs). Unmounted when it goes. Where mounting is refused,
// Mounted() is false and WhyNot() says why: the test then skips.
class SmallDisk {
 public:
  explicit SmallDisk(qint64 bytes = 256 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  QString WhyNot() const { return whyNot_; }
  // The mount point, without a trailing "/".
  QString Path() const { return path_; }
  // Writes a filler file until the disk has no byte left; false when the
  // disk never filled.
  bool Fill();
  // Removes the filler file again.
  void Free();
  // Mounts the disk again, read-only: nothing on it can be written then,
  // not even by root. False when the remount was refused.
  bool MakeReadOnly();

 private:
  QString path_;
  bool mounted_ = false;
  QString whyNot_;
};

// Makes a FIFO at path; false when it could not be made.
bool MakeFifo(const QString& path);

// Runs call on a thread of its own and waits up to timeoutMs for it. When it
// has not returned by then (it waits on the FIFO at fifoPath), the FIFO is
// opened from both ends so that the call can go on, and the result is false.
// True when call returned within the time.
bool ReturnsWithoutWaitingOnFifo(const QString& fifoPath, const std::function<void()>& call, int timeoutMs = 5000);

}  // namespace testing_support
