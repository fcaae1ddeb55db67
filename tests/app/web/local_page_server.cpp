/*
 * Implements the page server. It listens on loopback, and each connection's readyRead runs Serve.
 * Serve gathers the request bytes on the socket until the header ends, then answers once. It
 * records the path without its query and sends either the stored page or a 404, then closes the
 * connection.
 */
#include "local_page_server.h"

#include <QTcpSocket>

namespace testing_support {

LocalPageServer::LocalPageServer() {
  // Port 0 lets the system pick a free port; Base reads it back.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    // One signal can cover several connections, so the loop drains them all.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

void LocalPageServer::AddPage(const QString& path, const QByteArray& body, const QByteArray& contentType) {
  pages_[path] = {contentType, body};
}

QString LocalPageServer::Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

void LocalPageServer::Serve(QTcpSocket* socket) {
  // A request may arrive in pieces, so its bytes so far are kept on the socket across calls.
  QByteArray request = socket->property("request").toByteArray() + socket->readAll();
  socket->setProperty("request", request);
  // "answered" keeps bytes arriving after the header from getting a second reply.
  if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
  QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
  // Drops the query: "/a.htm?x=1" becomes "/a.htm" for both the record and the lookup.
  path = path.left(path.indexOf(QLatin1Char('?')) < 0 ? path.size() : path.indexOf(QLatin1Char('?')));
  requests_.append(path);
  QByteArray reply;
  const auto page = pages_.constFind(path);
  // An unknown path gets a small 404 page; it is still recorded.
  if (page == pages_.constEnd()) {
    const QByteArray body = "<html><body>not found</body></html>";
    reply = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
  } else {
    reply = "HTTP/1.1 200 OK\r\nContent-Type: " + page->first +
            "\r\nContent-Length: " + QByteArray::number(page->second.size()) +
            "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + page->second;
  }
  socket->write(reply);
  socket->disconnectFromHost();
}

}  // namespace testing_support
