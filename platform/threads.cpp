#include "platform/threads.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lunavex {

namespace {

thread_local WorkerThread* t_currentWorker = nullptr;

class WorkerThreadImpl final : public WorkerThread {
 public:
  explicit WorkerThreadImpl(ThreadRoutine routine) : routine_(std::move(routine)) {}

  ~WorkerThreadImpl() override {
    std::lock_guard<std::mutex> lock(joinMutex_);
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }

  bool StopRequested() const override { return stop_.load(); }
  void RequestStop() override { stop_.store(true); }
  bool Finished() const override { return finished_.load(); }

  void Join() override {
    std::lock_guard<std::mutex> lock(joinMutex_);
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  }

  bool Start() {
    std::lock_guard<std::mutex> lock(joinMutex_);
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

 private:
  void Run() {
    t_currentWorker = this;
    try {
      routine_(*this);
    } catch (...) {
      // A routine that throws ends its thread, not the program.
    }
    t_currentWorker = nullptr;
    finished_.store(true);
  }

  ThreadRoutine routine_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::mutex joinMutex_;
  std::thread thread_;
};

using ImplHandle = std::shared_ptr<WorkerThreadImpl>;

// Every thread started and not yet known to have finished.
struct Registry {
  std::mutex mutex;
  std::vector<ImplHandle> threads;
  bool stoppingAll = false;
};

Registry& Threads() {
  static Registry registry;
  return registry;
}

// Takes the finished threads out of the registry; the caller lets them go
// outside the lock (their destructors join, which is immediate by then).
std::vector<ImplHandle> TakeFinished(Registry& registry) {
  std::vector<ImplHandle> finished;
  auto& all = registry.threads;
  for (auto it = all.begin(); it != all.end();) {
    if ((*it)->Finished()) {
      finished.push_back(std::move(*it));
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  return finished;
}

struct Slot {
  std::mutex mutex;
  WorkerHandle handle;
};

Slot& WorkerSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

bool StartThread(ThreadRoutine routine, WorkerHandle* handle, bool keep) {
  if (handle) handle->reset();
  auto thread = std::make_shared<WorkerThreadImpl>(std::move(routine));
  // A thread started by a worker that was told to stop, or while the
  // program stops every thread, starts with its stop flag set.
  WorkerThread* parent = CurrentWorker();
  std::vector<ImplHandle> finished;
  {
    Registry& registry = Threads();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (registry.stoppingAll || (parent && parent->StopRequested())) thread->RequestStop();
    if (!thread->Start()) return false;
    finished = TakeFinished(registry);
    registry.threads.push_back(thread);
  }
  if (keep && handle) *handle = thread;
  return true;
}

bool StopWorkerThread(const WorkerHandle& handle) {
  if (!handle) return false;
  handle->RequestStop();
  if (handle.get() != CurrentWorker()) handle->Join();
  return true;
}

WorkerHandle GetWorkerThreadHandle() {
  Slot& slot = WorkerSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  return slot.handle;
}

void SetWorkerThreadHandle(WorkerHandle handle) {
  Slot& slot = WorkerSlot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  slot.handle = std::move(handle);
}

bool StopWorkerThreadSlot() {
  // A worker may store a new thread in the slot before it ends (the smart
  // random rerun); that one is stopped too, until the slot holds no new thread.
  std::vector<WorkerHandle> stopped;
  for (;;) {
    WorkerHandle handle = GetWorkerThreadHandle();
    if (!handle || std::find(stopped.begin(), stopped.end(), handle) != stopped.end()) break;
    StopWorkerThread(handle);
    stopped.push_back(std::move(handle));
  }
  return !stopped.empty();
}

void StopAllThreads() {
  Registry& registry = Threads();
  {
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.stoppingAll = true;
  }
  for (;;) {
    std::vector<ImplHandle> running;
    std::vector<ImplHandle> finished;
    {
      std::lock_guard<std::mutex> lock(registry.mutex);
      finished = TakeFinished(registry);
      for (const ImplHandle& thread : registry.threads) {
        if (thread.get() != CurrentWorker()) running.push_back(thread);
      }
    }
    if (running.empty()) break;
    for (const ImplHandle& thread : running) thread->RequestStop();
    for (const ImplHandle& thread : running) thread->Join();
  }
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.stoppingAll = false;
}

void PostToWindowThread(QObject* context, std::function<void()> fn) {
  if (!context || !fn) return;
  QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

namespace threads_detail {

namespace {

struct CallState {
  enum Stage { kPending, kRunning, kDone, kDropped };
  std::mutex mutex;
  std::condition_variable changed;
  Stage stage = kPending;
  bool abandoned = false;
  std::function<void()> task;

  void Set(Stage next) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stage = next;
    }
    changed.notify_all();
  }
};

// Travels with the queued call; when the call is thrown away unrun (its
// context was destroyed), it tells the waiting worker.
struct DropNotice {
  explicit DropNotice(std::shared_ptr<CallState> s) : state(std::move(s)) {}
  DropNotice(const DropNotice&) = delete;
  DropNotice& operator=(const DropNotice&) = delete;
  std::shared_ptr<CallState> state;
  ~DropNotice() {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (state->stage == CallState::kPending) {
      state->stage = CallState::kDropped;
      state->changed.notify_all();
    }
  }
};

}  // namespace

bool RunOnContextThread(QObject* context, WorkerThread* worker, std::function<void()> task) {
  if (!context || !task) return false;
  if (context->thread() == QThread::currentThread()) {
    task();
    return true;
  }
  if (!worker) worker = CurrentWorker();
  if (worker && worker->StopRequested()) return false;

  auto state = std::make_shared<CallState>();
  state->task = std::move(task);
  auto notice = std::make_shared<DropNotice>(state);
  const bool posted = QMetaObject::invokeMethod(
      context,
      [state, notice] {
        {
          std::lock_guard<std::mutex> lock(state->mutex);
          if (state->abandoned) return;
          state->stage = CallState::kRunning;
        }
        state->task();
        state->Set(CallState::kDone);
      },
      Qt::QueuedConnection);
  notice.reset();
  if (!posted) return false;

  std::unique_lock<std::mutex> lock(state->mutex);
  for (;;) {
    if (state->stage == CallState::kDone) return true;
    if (state->stage == CallState::kDropped) return false;
    if (worker && worker->StopRequested()) {
      // Not started yet: it never will be. Already running: it finishes on
      // the context's thread with state it owns.
      state->abandoned = true;
      return false;
    }
    // The stop flag has no signal of its own: look at it every few
    // milliseconds while waiting.
    state->changed.wait_for(lock, std::chrono::milliseconds(5));
  }
}

}  // namespace threads_detail

bool CallOnWindowThread(QObject* context, WorkerThread* worker, std::function<void()> fn) {
  return threads_detail::RunOnContextThread(context, worker, std::move(fn));
}

WorkerThread* CurrentWorker() { return t_currentWorker; }

}  // namespace lunavex
