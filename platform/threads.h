#pragma once
// Worker threads: started with StartThread, stopped cooperatively (the stop
// flag is set and the thread joined; nothing is killed). Workers never touch
// a widget: they reach the window thread through PostToWindowThread and
// CallOnWindowThread.
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace lunavex {

class WorkerThread;
using WorkerHandle = std::shared_ptr<WorkerThread>;

class WorkerThread {
 public:
  virtual ~WorkerThread() = default;
  // True once StopWorkerThread (or StopAllThreads) was called for this thread.
  virtual bool StopRequested() const = 0;
  virtual void RequestStop() = 0;
  virtual bool Finished() const = 0;
  // Waits for the routine to return. Never call from the worker itself.
  virtual void Join() = 0;
};

using ThreadRoutine = std::function<void(WorkerThread& self)>;

// Runs routine on a new thread. The handle variable is cleared first; when
// keep is true it receives the new thread's handle. True when the thread
// started. A thread started by a worker that was told to stop (or during
// StopAllThreads) starts with its stop flag set.
bool StartThread(ThreadRoutine routine, WorkerHandle* handle, bool keep);

// Sets the thread's stop flag and waits for it to end (a worker stopping
// itself does not wait). False without a handle.
bool StopWorkerThread(const WorkerHandle& handle);

// The running generation or candidate-loading thread. Guarded: a worker may
// replace it (the smart-random rerun) while the window thread reads it.
WorkerHandle GetWorkerThreadHandle();
void SetWorkerThreadHandle(WorkerHandle handle);
// Stops the thread in the slot, and any thread that replaced it meanwhile.
bool StopWorkerThreadSlot();

// Stops and joins every thread started by StartThread that still runs.
void StopAllThreads();

// Runs fn on context's thread without waiting. Dropped when context is gone.
void PostToWindowThread(QObject* context, std::function<void()> fn);

// Runs fn on context's thread and waits for it. Runs directly when called on
// that thread. While it waits it watches the worker's stop flag (worker, or
// CurrentWorker() when null): when a stop is requested it returns
// std::nullopt at once, and a fn that has not started then never runs; one
// already running finishes on its own thread, so fn holds (captures by
// value) what it uses. Also std::nullopt when context is destroyed first.
template <typename T>
std::optional<T> CallOnWindowThread(QObject* context, WorkerThread* worker, std::function<T()> fn);
// The same for fn without a result: false when it was abandoned.
bool CallOnWindowThread(QObject* context, WorkerThread* worker, std::function<void()> fn);

// The worker the current thread runs, or nullptr on the window thread.
WorkerThread* CurrentWorker();

}  // namespace lunavex

#include "platform/threads_impl.h"
