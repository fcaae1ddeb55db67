#pragma once
// One blocking HTTP GET for worker threads. It runs its own event loop on
// the calling thread and refuses to run on the program's main (window)
// thread, so a slow or dead server never freezes a window.
#include <QByteArray>
#include <QString>

#include <functional>

namespace lunavex {

struct DownloadResult {
  bool Answered = false;  // an HTTP status line arrived (any status)
  int Status = 0;         // its status code
  QByteArray Body;        // the body, also of an error page; empty on failure
                          // and for a body larger than the limit
  bool TooLarge = false;  // the body was longer than the limit
  QString ErrorText;      // why nothing (or not all) arrived
};

// Whole-request limit of the version-file download.
constexpr int kVersionDownloadTimeoutMs = 15000;
// The version file is a few short keys; a longer body is no version file.
constexpr qint64 kVersionFileMaxBytes = 16 * 1024;

// GET address (http or https only) with the request headers
// "Content-Type: application/x-www-form-urlencoded" and "Connection: close".
// No status code is judged: the body of whatever answer came is the result.
// Only no connection, a time-out, a TLS failure or a stop is no answer.
// A body longer than maxBytes is not read on: the answer counts, its body
// is empty. Gives up after timeoutMs, or soon after stopRequested() turns
// true.
// The request itself, with Qt Network, is made by a library of its own
// (update/http), loaded on the first download, so that a start loads no
// network code. When it cannot be loaded there is no answer, and ErrorText
// says why.
DownloadResult DownloadUrlBytes(const QString& address, int timeoutMs = kVersionDownloadTimeoutMs,
                                const std::function<bool()>& stopRequested = {},
                                qint64 maxBytes = kVersionFileMaxBytes);

// What that library hands over: the download, as DownloadUrlBytes.
using DownloadFunction = DownloadResult (*)(const QString& address, int timeoutMs,
                                            const std::function<bool()>& stopRequested, qint64 maxBytes);

// The library's file: "liblunavex_http.so" beside the library that holds
// this code. Tests point it elsewhere; an empty path goes back to the
// default.
QString DownloadLibraryPath();
void SetDownloadLibraryPath(const QString& path);

}  // namespace lunavex
