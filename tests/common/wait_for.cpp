#include "wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace testing_support {

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Leaves the processor to the workers the condition may wait on.
    QThread::msleep(1);
  }
  return true;
}

void RunEventsFor(int ms) {
  WaitFor([] { return false; }, ms);
}

}  // namespace testing_support
