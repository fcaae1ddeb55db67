/*
 * Finds and calls the download function of a separately loaded network library. DownloadUrlBytes
 * refuses the window thread, resolves the library path (the one set, or the default), loads the
 * entry and caches it, then forwards the call unchanged. One mutex guards both the chosen path and
 * the cached function.
 */
#include "update/download.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>

#include "platform/library_files.h"

namespace lunavex {
namespace {

bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  // Without a QCoreApplication there is no window thread, so every thread counts as a worker.
  return app != nullptr && QThread::currentThread() == app->thread();
}

std::mutex& LoadMutex() {
  static std::mutex mutex;
  return mutex;
}

QString& ChosenLibraryPath() {
  static QString path;
  return path;
}

// The download in the library at path, loading it on first use; nullptr and
// *reason when it cannot be loaded.
DownloadFunction DownloadIn(const QString& path, QString* reason) {
  static QString loadedPath;
  static DownloadFunction loaded = nullptr;
  std::lock_guard<std::mutex> lock(LoadMutex());
  // The cache holds only the last path that loaded. A different path loads again and replaces the
  // cache only on success, so a failed load leaves the old entry in place.
  if (loaded && loadedPath == path) return loaded;
  using Entry = DownloadFunction (*)();
  const auto entry = reinterpret_cast<Entry>(LoadLibraryEntry(path, "LunavexDownloadFunction", reason));
  const DownloadFunction download = entry ? entry() : nullptr;
  if (download) {
    loaded = download;
    loadedPath = path;
  }
  return download;
}

}  // namespace

QString DownloadLibraryPath() {
  std::lock_guard<std::mutex> lock(LoadMutex());
  return ChosenLibraryPath().isEmpty()
             ? LibraryPathBeside(reinterpret_cast<const void*>(&DownloadUrlBytes), QStringLiteral("liblunavex_http.so"))
             : ChosenLibraryPath();
}

void SetDownloadLibraryPath(const QString& path) {
  std::lock_guard<std::mutex> lock(LoadMutex());
  ChosenLibraryPath() = path;
}

DownloadResult DownloadUrlBytes(const QString& address, int timeoutMs, const std::function<bool()>& stopRequested,
                                qint64 maxBytes) {
  DownloadResult result;
  if (OnMainThread()) {
    result.ErrorText = QStringLiteral("download refused on the window thread");
    return result;
  }
  // The path is read before DownloadIn is called, because both take LoadMutex and a std::mutex
  // cannot be locked twice by one thread.
  const QString path = DownloadLibraryPath();
  QString reason;
  const DownloadFunction download = DownloadIn(path, &reason);
  if (!download) {
    result.ErrorText = QStringLiteral("程序的网络部分（%1）无法载入：%2").arg(path, reason);
    return result;
  }
  return download(address, timeoutMs, stopRequested, maxBytes);
}

}  // namespace lunavex
