// The download itself, with Qt Network: a library of its own, loaded on the
// first download (update/download.cpp).
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "update/download.h"

namespace lunavex {
namespace {

constexpr int kStopPollMs = 50;
// What the network layer may hold for the reply before it is read.
constexpr qint64 kReadBufferBytes = 64 * 1024;

// Errors of the connection itself, as opposed to the ones that only say
// which HTTP status came: after one of these the body may be cut short.
bool IsTransportError(QNetworkReply::NetworkError error) {
  return (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied) ||
         error == QNetworkReply::ProtocolFailure;
}

DownloadResult Download(const QString& address, int timeoutMs, const std::function<bool()>& stopRequested,
                        qint64 maxBytes) {
  DownloadResult result;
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
  reply->setReadBufferSize(kReadBufferBytes);

  QEventLoop loop;
  bool timedOut = false;
  bool stopped = false;
  QByteArray body;
  const auto overLimit = [&] {
    result.TooLarge = true;
    reply->abort();
  };
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A declared length over the limit ends the request before its body.
  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes) overLimit();
  });
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    if (result.TooLarge) return;
    body += reply->read(maxBytes + 1 - body.size());
    if (body.size() > maxBytes) overLimit();
  });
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
      if (!stopRequested()) return;
      stopped = true;
      reply->abort();
    });
    stopPoll.start(kStopPollMs);
  }
  if (!reply->isFinished()) loop.exec();
  if (!result.TooLarge && reply->isOpen()) body += reply->read(maxBytes + 1 - body.size());
  if (body.size() > maxBytes) result.TooLarge = true;

  // Any status line is an answer; only no connection, a time-out, a TLS
  // failure or a stop is none.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = reply->error();
  if (!status.isValid() || timedOut || stopped || error == QNetworkReply::SslHandshakeFailedError) {
    result.TooLarge = false;
    result.ErrorText = timedOut ? QStringLiteral("timed out") : reply->errorString();
    return result;
  }
  result.Answered = true;
  result.Status = status.toInt();
  if (result.TooLarge) {
    result.ErrorText = QStringLiteral("the answer is longer than %1 bytes").arg(maxBytes);
  } else if (IsTransportError(error)) {
    // Cut short: what came is not the whole body.
    result.ErrorText = reply->errorString();
  } else {
    result.Body = body;
  }
  return result;
}

}  // namespace
}  // namespace lunavex

extern "C" lunavex::DownloadFunction LunavexDownloadFunction() { return &lunavex::Download; }
