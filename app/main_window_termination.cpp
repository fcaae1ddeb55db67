/*
 * Uses the self-pipe pattern: the signal handler only writes one byte into a non-blocking pipe,
 * and a QSocketNotifier on the read end runs onRequest on the watcher's thread. The pipe ends and
 * the saved handlers are file-level statics, so only one watcher can be active. A second one
 * constructed while the pipe is open stays inert, with no notifier. The destructor restores the
 * saved handlers, closes the pipe and resets the descriptors so a later watcher can start again.
 */
#include "app/main_window_termination.h"

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace lunavex {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler only writes one byte into the pipe; the notifier reads it on
// the window thread.
int pipeFds[2] = {-1, -1};
struct sigaction previous[std::size(kSignals)];

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
}

}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest)) {
  // If the pipe is already open or pipe2 fails, the watcher keeps notifier_ null and installs
  // nothing, and its destructor then does nothing.
  if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Draining every queued byte folds several signals into one call. The non-blocking read ends
    // the loop once the pipe is empty.
    while (::read(pipeFds[0], bytes, sizeof bytes) > 0) {}
    if (onRequest_) onRequest_();
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes system calls interrupted by the signal resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

TerminationWatcher::~TerminationWatcher() {
  if (notifier_ == nullptr) return;
  // Handlers are restored before the pipe closes, so no handler can write to a closed descriptor.
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  delete notifier_;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  pipeFds[0] = pipeFds[1] = -1;
}

}  // namespace lunavex
