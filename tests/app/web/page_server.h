#pragma once
// A small HTTP server on 127.0.0.1 for the reference window tests: each path
// answers a page naming it; every request target is kept as it came on the
// wire (percent escapes included). Served on the window thread while the
// test processes events; one reply per connection.
#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QHash>

namespace testing_support {

class PageServer : public QObject {
 public:
  PageServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
  }

  bool Listening() const { return server_.isListening(); }
  // "http://127.0.0.1:<port>".
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // Request targets ("/cts/html3/1617.html", "/today/index.asp?key=..."), in order.
  const QList<QByteArray>& Requests() const { return requests_; }
  // How many pages were asked for (the site icon left out).
  int PageCount() const {
    int n = 0;
    for (const QByteArray& target : requests_) n += target.endsWith("/favicon.ico") ? 0 : 1;
    return n;
  }
  // The last target asked for that is not the site icon.
  QByteArray LastPage() const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
      if (!it->endsWith("/favicon.ico")) return *it;
    }
    return {};
  }

 private:
  void Serve(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n")) return;
    const QList<QByteArray> parts = buffer.left(buffer.indexOf("\r\n")).split(' ');
    pending_.remove(socket);
    const QByteArray target = parts.value(1);
    requests_.append(target);
    const bool icon = target.endsWith("/favicon.ico");
    const QByteArray body = icon ? QByteArray()
                                 : "<html><head><meta charset=\"utf-8\"><title>" + target + "</title></head><body><p>" +
                                       target + "</p></body></html>";
    socket->write((icon ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                  QByteArray("Content-Type: text/html; charset=utf-8\r\nContent-Length: ") +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QTcpSocket*, QByteArray> pending_;
  QList<QByteArray> requests_;
};

}  // namespace testing_support
