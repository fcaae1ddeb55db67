/*
 * Exercises the worker-thread helpers. StartThread runs a routine on a new WorkerThread and can
 * hand back its handle, StopWorkerThread sets the stop flag and joins, and StopWorkerThreadSlot
 * stops whatever handle the global slot holds. CallOnWindowThread and PostToWindowThread carry
 * calls from a worker to a context object's thread, and a blocked call is released by the stop
 * flag or by the context's destruction. TearDown stops any leftover threads and empties the slot,
 * so no test inherits another's workers.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <future>
#include <thread>

#include "common/wait_for.h"
#include "platform/threads.h"

namespace {

using namespace lunavex;

// Waits until the worker was told to stop, or for the wait's time-out (the
// test then fails on what the worker did not see).
void WaitForStop(WorkerThread& self) {
  testing_support::WaitFor([&self] { return self.StopRequested(); });
}

class ThreadsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    StopAllThreads();
    SetWorkerThreadHandle(nullptr);
  }
};

TEST_F(ThreadsTest, KeepStoresTheHandleAndNoKeepLeavesItEmpty) {
  std::promise<WorkerThread*> seen;
  WorkerHandle handle;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        seen.set_value(CurrentWorker());
        WaitForStop(self);
      },
      &handle, true));
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(seen.get_future().get(), handle.get());
  EXPECT_TRUE(StopWorkerThread(handle));
  // The test's own thread is not a worker, so CurrentWorker is null here.
  EXPECT_EQ(CurrentWorker(), nullptr);

  std::promise<void> ran;
  WorkerHandle other = handle;  // a stale value must be cleared
  ASSERT_TRUE(StartThread([&](WorkerThread&) { ran.set_value(); }, &other, false));
  ran.get_future().get();
  EXPECT_EQ(other, nullptr);
}

TEST_F(ThreadsTest, StopJoinsTheWorker) {
  std::atomic<bool> ended{false};
  WorkerHandle handle;
  std::promise<void> started;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        started.set_value();
        WaitForStop(self);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // last unit of work
        ended = true;
      },
      &handle, true));
  started.get_future().get();
  EXPECT_FALSE(handle->StopRequested());
  ASSERT_TRUE(StopWorkerThread(handle));
  // StopWorkerThread returned only after the routine's last step had finished, so it joins rather
  // than just signalling.
  EXPECT_TRUE(ended);
  EXPECT_TRUE(handle->Finished());
  EXPECT_TRUE(StopWorkerThread(handle));  // an ended thread: no effect
  EXPECT_FALSE(StopWorkerThread(nullptr));
}

TEST_F(ThreadsTest, CallOnWindowThreadRunsOnTheContextThreadAndReturnsTheResult) {
  QObject context;
  bool posted = false;
  std::optional<Qt::HANDLE> ranOn;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        ranOn = CallOnWindowThread<Qt::HANDLE>(&context, &self, [] { return QThread::currentThreadId(); });
        // The post comes after the blocking call, so once posted is seen true the call's answer is
        // already stored.
        PostToWindowThread(&context, [&] { posted = true; });
      },
      nullptr, false));
  ASSERT_TRUE(testing_support::WaitFor([&] { return posted; }));
  ASSERT_TRUE(ranOn.has_value());
  EXPECT_EQ(*ranOn, QThread::currentThreadId());
}

TEST_F(ThreadsTest, CallOnTheContextsOwnThreadRunsDirectly) {
  QObject context;
  bool ran = false;
  // With the context on the calling thread and no worker, fn runs at once, and the void form
  // returns true for a call that ran.
  EXPECT_TRUE(CallOnWindowThread(&context, nullptr, [&] { ran = true; }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(CallOnWindowThread<int>(&context, nullptr, [] { return 7; }), std::optional<int>(7));
}

TEST_F(ThreadsTest, WindowThreadStopsAWorkerBlockedInCallOnWindowThread) {
  QObject context;
  std::atomic<bool> fnRan{false};
  std::optional<int> answer = 1;
  std::promise<void> calling;
  WorkerHandle handle;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        calling.set_value();
        answer = CallOnWindowThread<int>(&context, &self, [&] {
          fnRan = true;
          return 5;
        });
      },
      &handle, true));
  calling.get_future().get();
  // The window thread does not process events here: only the stop flag can
  // release the worker.
  ASSERT_TRUE(StopWorkerThread(handle));
  EXPECT_TRUE(handle->Finished());
  // A call released by the stop flag gives an empty optional; answer started at 1, so this proves
  // it was assigned.
  EXPECT_EQ(answer, std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_FALSE(fnRan);  // an abandoned call never runs late
}

// Destroys its target when a queued call reaches it, so the call is thrown
// away unrun, as when the context is destroyed before the call comes up.
class DestroyOnQueuedCall : public QObject {
 protected:
  // QEvent::MetaCall carries a queued invocation, so swallowing it and deleting the object mimics
  // the context dying before the call runs.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MetaCall) return false;
    watched->deleteLater();
    return true;
  }
};

TEST_F(ThreadsTest, CallIsAbandonedWhenItsContextIsDestroyedFirst) {
  QPointer<QObject> context = new QObject;
  DestroyOnQueuedCall filter;
  context->installEventFilter(&filter);
  QObject* target = context;
  QObject receiver;
  bool posted = false;
  std::atomic<bool> fnRan{false};
  bool answer = true;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        answer = CallOnWindowThread(target, &self, [&] { fnRan = true; });
        PostToWindowThread(&receiver, [&] { posted = true; });
      },
      nullptr, false));
  ASSERT_TRUE(testing_support::WaitFor([&] { return posted; }));
  // False from the void form means the call was abandoned, not run.
  EXPECT_FALSE(answer);
  EXPECT_FALSE(fnRan);
  // deleteLater only queues a DeferredDelete event; sending it here completes the deletion so that
  // the QPointer can be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(context.isNull());
}

TEST_F(ThreadsTest, PostToADestroyedObjectIsDropped) {
  bool liveRan = false;
  bool deadRan = false;
  QObject live;
  auto* dead = new QObject;
  PostToWindowThread(&live, [&] { liveRan = true; });
  PostToWindowThread(dead, [&] { deadRan = true; });
  // The object is deleted before any event is processed, so its queued call must be discarded
  // along with it.
  delete dead;
  QCoreApplication::processEvents();
  EXPECT_TRUE(liveRan);
  EXPECT_FALSE(deadRan);
}

TEST_F(ThreadsTest, SlotStopAlsoStopsTheThreadThatReplacedTheHandle) {
  std::atomic<bool> rerunSawStop{false};
  std::atomic<bool> rerunEnded{false};
  WorkerHandle rerun;
  auto rerunRoutine = [&](WorkerThread& self) {
    // Read on the routine's first line; the test expects the stop to be requested already by then.
    rerunSawStop = self.StopRequested();
    WaitForStop(self);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rerunEnded = true;
  };
  WorkerHandle first;
  std::promise<void> started;
  ASSERT_TRUE(StartThread(
      [&](WorkerThread& self) {
        started.set_value();
        WaitForStop(self);
        // Like the smart-random rerun: start the next run and put it in the slot.
        WorkerHandle next;
        StartThread(rerunRoutine, &next, true);
        rerun = next;
        SetWorkerThreadHandle(next);
      },
      &first, true));
  SetWorkerThreadHandle(first);
  started.get_future().get();
  // The slot holds first when the stop begins. While stopping, first puts the rerun in the slot,
  // and the stop must follow the slot to that new handle and join it too.
  EXPECT_TRUE(StopWorkerThreadSlot());
  ASSERT_NE(rerun, nullptr);
  EXPECT_EQ(GetWorkerThreadHandle(), rerun);
  EXPECT_TRUE(first->Finished());
  EXPECT_TRUE(rerunSawStop);  // started by a stopped worker
  EXPECT_TRUE(rerunEnded);    // and joined before the call returned
}

TEST_F(ThreadsTest, SlotStopWithAnEmptySlotFails) {
  SetWorkerThreadHandle(nullptr);
  EXPECT_FALSE(StopWorkerThreadSlot());
}

TEST_F(ThreadsTest, StopAllThreadsEndsEveryRunningThread) {
  std::atomic<int> ended{0};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(StartThread(
        [&](WorkerThread& self) {
          WaitForStop(self);
          ++ended;
        },
        nullptr, false));
  }
  StopAllThreads();
  // All four routines have finished by the time StopAllThreads returns, so it waits for every
  // thread.
  EXPECT_EQ(ended, 4);
  // Threads start normally again afterwards.
  WorkerHandle handle;
  std::promise<bool> stopFlag;
  ASSERT_TRUE(StartThread([&](WorkerThread& self) { stopFlag.set_value(self.StopRequested()); }, &handle, true));
  // The stop does not stay in force: a thread started after StopAllThreads sees no stop request.
  EXPECT_FALSE(stopFlag.get_future().get());
}

}  // namespace
