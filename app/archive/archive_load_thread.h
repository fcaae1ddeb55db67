#pragma once
// The archive list's loader: reads the archive on a worker and hands the
// rows to the window thread in batches. One load at a time: a load asked
// for while one runs stops that one and starts once it has ended, and rows
// of a stopped load never come out. The worker touches no widget; it posts
// to this object, which lives on the window thread.
#include <QList>
#include <QObject>

#include <memory>

#include "archive/archive_loader.h"
#include "platform/threads.h"

namespace lunavex {

class DatabaseConnection;

class ArchiveLoadThread : public QObject {
  Q_OBJECT

 public:
  ArchiveLoadThread(DatabaseConnection& database, ArchiveLoadOptions options, QObject* parent = nullptr);
  // Tells a running worker to stop; does not wait for it.
  ~ArchiveLoadThread() override;

  // Asks for a load of the whole list; Cleared comes at once.
  void Start();
  // True from Start until Finished.
  bool Loading() const { return loading_; }

 signals:
  // The list is to be emptied: a load has begun.
  void Cleared();
  void RowsArrived(const QList<ArchiveListRow>& rows, int loaded, int total);
  // The latest load ended; a failed one carries its text.
  void Finished(const ArchiveResult& result);

 private:
  struct Channel;
  // The worker's routine: reads the archive and posts its batches and its
  // end, each tagged with the load it belongs to.
  static void ArchiveLoadThreadEntry(WorkerThread& self, quint64 serial, DatabaseConnection& database,
                                     ArchiveLoadOptions options, const std::shared_ptr<Channel>& channel);
  void Launch();
  void OnBatch(quint64 serial, const ArchiveLoadBatch& batch);
  void OnDone(quint64 serial, const ArchiveResult& result);

  DatabaseConnection& database_;
  const ArchiveLoadOptions options_;
  std::shared_ptr<Channel> channel_;
  WorkerHandle worker_;
  quint64 serial_ = 0;    // the latest load asked for
  bool running_ = false;  // a worker has not reported its end yet
  bool pending_ = false;  // a load waits for the running worker to end
  bool loading_ = false;
};

}  // namespace lunavex
