/*
 * Runs each archive load on a worker thread and relays its batches and its end to the window
 * thread through a shared Channel, whose target the destructor clears under the channel's mutex.
 * Start bumps serial_, and each posted call carries the serial its load began with, so OnBatch
 * drops rows of a superseded load. While a worker runs, Start only sets pending_ and asks it to
 * stop. OnDone then launches the waiting load, so one worker runs at a time.
 */
#include "app/archive/archive_load_thread.h"

#include <mutex>

namespace lunavex {

// What the worker reaches the window thread through. The loader clears
// target when it goes, so the worker never posts to a destroyed object;
// events posted before are dropped with their receiver.
struct ArchiveLoadThread::Channel {
  std::mutex mutex;
  ArchiveLoadThread* target = nullptr;

  // The lock is held through the post, so the destructor cannot clear target between the check and
  // the post.
  void Post(std::function<void(ArchiveLoadThread&)> fn) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!target) return;
    ArchiveLoadThread* to = target;
    PostToWindowThread(to, [to, fn = std::move(fn)] { fn(*to); });
  }
};

void ArchiveLoadThread::ArchiveLoadThreadEntry(WorkerThread& self, quint64 serial, DatabaseConnection& database,
                                               ArchiveLoadOptions options, const std::shared_ptr<Channel>& channel) {
  const ArchiveResult result = LoadArchiveRows(
      database, [&self] { return self.StopRequested(); },
      [&](ArchiveLoadBatch&& batch) {
        channel->Post([serial, batch = std::move(batch)](ArchiveLoadThread& to) { to.OnBatch(serial, batch); });
      },
      options);
  // Posted however the load ended, so OnDone can clear running_ and launch a waiting load.
  channel->Post([serial, result](ArchiveLoadThread& to) { to.OnDone(serial, result); });
}

ArchiveLoadThread::ArchiveLoadThread(DatabaseConnection& database, ArchiveLoadOptions options, QObject* parent)
    : QObject(parent), database_(database), options_(options), channel_(std::make_shared<Channel>()) {
  channel_->target = this;
}

ArchiveLoadThread::~ArchiveLoadThread() {
  {
    std::lock_guard<std::mutex> lock(channel_->mutex);
    channel_->target = nullptr;
  }
  if (worker_) worker_->RequestStop();
}

void ArchiveLoadThread::Start() {
  // Example: Start while load 1 runs sets serial_ to 2. Batches tagged 1 then fail the check in
  // OnBatch, and OnDone(1) launches load 2.
  ++serial_;
  loading_ = true;
  emit Cleared();
  if (running_) {
    pending_ = true;
    if (worker_) worker_->RequestStop();
    return;
  }
  Launch();
}

void ArchiveLoadThread::Launch() {
  pending_ = false;
  running_ = true;
  const quint64 serial = serial_;
  // Copied into locals so the routine captures plain values and needs nothing of this object on
  // the worker.
  DatabaseConnection* database = &database_;
  const ArchiveLoadOptions options = options_;
  std::shared_ptr<Channel> channel = channel_;
  auto routine = [serial, database, options, channel](WorkerThread& self) {
    ArchiveLoadThreadEntry(self, serial, *database, options, channel);
  };
  // Without a thread no OnDone will ever come, so the flags are reset and Finished is emitted
  // here.
  if (!StartThread(routine, &worker_, true)) {
    running_ = false;
    loading_ = false;
    ArchiveResult failed;
    failed.ErrorText = QStringLiteral("没能读出诗词存档。\n载入线程无法启动。");
    emit Finished(failed);
  }
}

void ArchiveLoadThread::OnBatch(quint64 serial, const ArchiveLoadBatch& batch) {
  if (serial != serial_) return;
  emit RowsArrived(batch.Rows, batch.Loaded, batch.Total);
}

void ArchiveLoadThread::OnDone(quint64 serial, const ArchiveResult& result) {
  running_ = false;
  worker_.reset();
  // pending_ is set only by a Start that also bumped serial_, so the ended worker was superseded
  // and its result is dropped unseen.
  if (pending_) {
    Launch();
    return;
  }
  if (serial != serial_) return;
  loading_ = false;
  emit Finished(result);
}

}  // namespace lunavex
