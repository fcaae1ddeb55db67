/*
 * Counts kernel inotify events on one folder's files. The constructor opens a non-blocking inotify
 * descriptor that watches the folder for opens, reads and renames into it. Each query first drains
 * every queued event into per-name tallies and then looks up the name, so counts keep growing
 * across queries.
 */
#include "folder_watch.h"

#include <QFile>

#include <cerrno>

#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

FolderWatch::FolderWatch(const QString& folder) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0)
    watch_ = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS | IN_MOVED_TO);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

// The events are queued by the time the call that caused them returns.
void FolderWatch::Drain() {
  alignas(inotify_event) char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // The descriptor is non-blocking, so an empty queue ends the read with an error and the drain
    // stops. A failed init (fd_ of -1) also ends here.
    if (got <= 0) return;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
      if (event->mask & IN_OPEN) ++opens_[name];
      if (event->mask & IN_ACCESS) ++reads_[name];
      if (event->mask & IN_MOVED_TO) ++movesTo_[name];
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
}

int FolderWatch::Opens(const QString& name) {
  Drain();
  return opens_.value(name);
}

int FolderWatch::Reads(const QString& name) {
  Drain();
  return reads_.value(name);
}

int FolderWatch::MovesTo(const QString& name) {
  Drain();
  return movesTo_.value(name);
}

}  // namespace testing_support
