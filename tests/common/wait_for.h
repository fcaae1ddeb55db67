#pragma once
// Waiting on the calling thread's event loop for a condition, or for a
// time with nothing to wait for.
#include <functional>

namespace testing_support {

// How long a test waits for a condition before it fails: a guard against
// hangs on a busy machine, not a speed check.
inline constexpr int kWaitTimeoutMs = 60000;

// Processes events until done() holds; false when it did not within
// timeoutMs.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kWaitTimeoutMs);

// Processes events for ms milliseconds: for a test that shows something
// does not happen within that time. A test that waits for something to
// happen uses WaitFor.
void RunEventsFor(int ms);

}  // namespace testing_support
