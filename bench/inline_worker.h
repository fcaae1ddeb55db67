#pragma once
// A run on the benchmark's own thread, never told to stop.
#include "platform/threads.h"

class InlineWorker final : public lunavex::WorkerThread {
 public:
  bool StopRequested() const override { return false; }
  void RequestStop() override {}
  bool Finished() const override { return false; }
  void Join() override {}
};
