#include "update/download.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace lunavex {
namespace {

constexpr int kStopPollMs = 50;

bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

// Errors that only say which HTTP status came (the body arrived whole).
bool IsHttpStatusError(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

}  // namespace

DownloadResult DownloadUrlBytes(const QString& address, int timeoutMs,
                                const std::function<bool()>& stopRequested) {
  DownloadResult result;
  if (OnMainThread()) {
    result.ErrorText = QStringLiteral("download refused on the window thread");
    return result;
  }
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty()) {
    result.ErrorText = QStringLiteral("not an http or https address: ") + address;
    return result;
  }

  QNetworkAccessManager manager;
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
  request.setRawHeader("Connection", "close");
  request.setTransferTimeout(timeoutMs);
  std::unique_ptr<QNetworkReply> reply(manager.get(request));

  QEventLoop loop;
  bool timedOut = false;
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  deadline.start(timeoutMs);
  QTimer stopPoll;
  if (stopRequested) {
    QObject::connect(&stopPoll, &QTimer::timeout, &loop, [&] {
      if (stopRequested()) reply->abort();
    });
    stopPoll.start(kStopPollMs);
  }
  if (!reply->isFinished()) loop.exec();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const bool complete = reply->error() == QNetworkReply::NoError || IsHttpStatusError(reply->error());
  if (status.isValid() && complete && !timedOut) {
    result.Answered = true;
    result.Status = status.toInt();
    result.Body = reply->readAll();
  } else {
    result.ErrorText = timedOut ? QStringLiteral("timed out") : reply->errorString();
  }
  return result;
}

}  // namespace lunavex
