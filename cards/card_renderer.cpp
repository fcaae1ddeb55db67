/*
 * Runs card drawing on one worker thread started by the first Request. Request and the worker
 * share pending_ under mutex_: each request overwrites the slot, the worker takes it and draws
 * without the lock, then queues Deliver back to the object's thread, where only a number still
 * equal to latest_ is emitted.
 */
#include "cards/card_renderer.h"

#include <QMetaObject>

namespace lunavex {

CardRenderer::CardRenderer(QObject* parent) : QObject(parent) {}

CardRenderer::~CardRenderer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // Setting stop_ and dropping the pending request under the lock makes the worker return at its
    // next check instead of drawing again.
    pending_.reset();
  }
  wake_.notify_all();
  // join waits for a drawing under way, since the worker sees stop_ only after RenderCard returns.
  if (thread_.joinable()) thread_.join();
}

quint64 CardRenderer::Request(CardRequest request) {
  const quint64 number = ++latest_;
  {
    std::lock_guard lock(mutex_);
    pending_.emplace(number, std::move(request));
  }
  wake_.notify_one();
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  return number;
}

void CardRenderer::Run() {
  for (;;) {
    std::pair<quint64, CardRequest> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || pending_.has_value(); });
      if (stop_) return;
      job = std::move(*pending_);
      pending_.reset();
    }
    QImage image = RenderCard(job.second);
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      // A newer request arrived while drawing; the loop takes it at once instead of delivering the
      // stale image.
      if (pending_.has_value()) continue;  // replaced while drawing
      // Queued to the window thread; a renderer destroyed before it runs
      // takes the queued call with it.
      QMetaObject::invokeMethod(
          this, [this, number = job.first, image = std::move(image)] { Deliver(number, image); }, Qt::QueuedConnection);
    }
  }
}

void CardRenderer::Deliver(quint64 request, const QImage& image) {
  // latest_ is compared on the window thread, so a request made after the image was queued also
  // suppresses it.
  if (request == latest_) emit Rendered(request, image);
}

}  // namespace lunavex
