#pragma once
// Turns a termination request from outside (SIGTERM, SIGHUP at the end of a
// session, SIGINT) into a call on the window thread, so that the program
// ends through its normal shut-down. One watcher at a time; the previous
// signal handlers come back when it goes.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace lunavex {

class TerminationWatcher : public QObject {
 public:
  // onRequest runs on the thread that created the watcher.
  explicit TerminationWatcher(std::function<void()> onRequest, QObject* parent = nullptr);
  ~TerminationWatcher() override;

 private:
  std::function<void()> onRequest_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lunavex
