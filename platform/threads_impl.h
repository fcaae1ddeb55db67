#pragma once
// Template part of platform/threads.h; include that header, not this one.
#include <functional>
#include <memory>
#include <optional>

namespace lunavex {

namespace threads_detail {
// Runs task on context's thread and waits for it (directly when already
// there). False when the call was abandoned or the context went away.
bool RunOnContextThread(QObject* context, WorkerThread* worker, std::function<void()> task);
}  // namespace threads_detail

template <typename T>
std::optional<T> CallOnWindowThread(QObject* context, WorkerThread* worker, std::function<T()> fn) {
  // The result lives on the heap: a call abandoned while fn runs leaves fn
  // writing into it, not into this frame.
  auto result = std::make_shared<std::optional<T>>();
  const bool ran =
      threads_detail::RunOnContextThread(context, worker, [result, fn = std::move(fn)] { result->emplace(fn()); });
  if (!ran) return std::nullopt;
  return std::move(*result);
}

}  // namespace lunavex
