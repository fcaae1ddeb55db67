#pragma once
// A small HTTP server on 127.0.0.1 for the web tests: fixed pages by path, served on
// the window thread while the test processes events. Closes each connection
// after one reply.
#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>

namespace testing_support {

class LocalPageServer : public QObject {
 public:
  LocalPageServer();

  // Serves body under path ("/a.htm") with the content type.
  void AddPage(const QString& path, const QByteArray& body, const QByteArray& contentType = "text/html; charset=utf-8");

  // "http://127.0.0.1:<port>" (no trailing "/").
  QString Base() const;
  QString Url(const QString& path) const { return Base() + path; }

  // The paths asked for, in order.
  const QStringList& Requests() const { return requests_; }

 private:
  void Serve(class QTcpSocket* socket);

  QTcpServer server_;
  QMap<QString, std::pair<QByteArray, QByteArray>> pages_;
  QStringList requests_;
};

}  // namespace testing_support
