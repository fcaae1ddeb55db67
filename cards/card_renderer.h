#pragma once
// One drawing thread per card window where the latest request wins: a new
// request replaces one that has not started, a drawing whose request was
// replaced is not delivered, and nothing is delivered after the renderer is
// destroyed (the destructor waits for a drawing under way).
#include <QImage>
#include <QObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cards/card_drawing.h"

namespace lunavex {

class CardRenderer : public QObject {
  Q_OBJECT

 public:
  explicit CardRenderer(QObject* parent = nullptr);
  ~CardRenderer() override;

  // Queues the drawing of request and returns its number at once.
  quint64 Request(CardRequest request);
  // The number of the latest request (0 before the first).
  quint64 LatestRequest() const { return latest_; }

 signals:
  // On the renderer's own thread (the window thread), for the latest request only.
  void Rendered(quint64 request, const QImage& image);

 private:
  void Run();
  void Deliver(quint64 request, const QImage& image);

  quint64 latest_ = 0;  // window thread only

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<std::pair<quint64, CardRequest>> pending_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace lunavex
