/*
 * Runs a small HTTP or HTTPS server on a worker thread. The constructor starts the thread, builds
 * a QTcpServer or QSslServer there through an anchor object, and blocks until it listens. Each
 * accepted socket gets a readyRead handler that parses the request head, records it, and answers
 * from the routes or a default page. Routes, the naming flag and the request log sit in Shared
 * behind one mutex, because tests touch them from their own thread. The destructor deletes the
 * server on its thread before stopping it.
 */
#include "local_http_server.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <mutex>

namespace testing_support {

// Held by shared_ptr so the lambdas on the worker thread keep it alive. The mutex guards routes,
// namePages and requests, and the server is made and deleted on the thread.
struct LocalHttpServer::Shared {
  std::mutex mutex;
  QMap<QByteArray, HttpRoute> routes;
  bool namePages = false;
  QList<HttpRequestSeen> requests;
  QThread thread;
  QObject* anchor = nullptr;     // lives on thread: calls to it run there
  QTcpServer* server = nullptr;  // lives on thread
};

namespace {

// The path of a request target, without its query.
QByteArray PathOf(const QByteArray& target) {
  // Example: "/a.htm?x=1" gives "/a.htm", and a target without '?' is kept whole.
  return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
}

// What answers target when no route does.
HttpRoute Unrouted(const QByteArray& target, bool namePages) {
  if (!namePages) return HttpRoute{404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html", false};
  if (PathOf(target).endsWith("/favicon.ico")) return HttpRoute{404, {}, "text/html", false};
  return HttpRoute{200,
                   "<html><head><meta charset=\"utf-8\"><title>" + target + "</title></head><body><p>" + target +
                       "</p></body></html>",
                   "text/html; charset=utf-8", false};
}

QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Serves one connection: waits for the whole request head, then answers.
void Serve(const std::shared_ptr<LocalHttpServer::Shared>& shared, QTcpSocket* socket) {
  // The buffer is shared by the handler's copies and outlives each call. It collects bytes across
  // readyRead signals until the blank line ending the head arrives.
  auto buffer = std::make_shared<QByteArray>();
  auto onData = [shared, socket, buffer] {
    *buffer += socket->readAll();
    const qsizetype end = buffer->indexOf("\r\n\r\n");
    // Once set, the answered property makes later data on the same connection be ignored, whether
    // the answer was sent or withheld.
    if (end < 0 || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    // Lines are split at LF only, so each keeps its CR, which trimmed() drops. Parts missing from
    // the request line come out empty.
    const QList<QByteArray> lines = buffer->left(end).split('\n');
    HttpRequestSeen seen;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    seen.Method = first.value(0);
    seen.Path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) seen.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    HttpRoute route;
    {
      // The request is logged and the route looked up under one lock. The route is copied out so
      // the answer is built unlocked.
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->requests.append(seen);
      const auto found = shared->routes.constFind(PathOf(seen.Path));
      route = found != shared->routes.constEnd() ? *found : Unrouted(seen.Path, shared->namePages);
    }
    // A hanging route leaves the socket open and unanswered until the client disconnects or the
    // server is deleted.
    if (route.Hang) return;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(route.Status) + ' ' + ReasonPhrase(route.Status) + "\r\n";
    answer += "Content-Type: " + route.ContentType + "\r\n";
    answer += "Content-Length: " + QByteArray::number(route.Body.size()) + "\r\n";
    answer += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    answer += route.Body;
    socket->write(answer);
    socket->disconnectFromHost();
  };
  QObject::connect(socket, &QTcpSocket::readyRead, socket, onData);
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // Bytes that came with the end of a TLS handshake were announced before.
  if (socket->bytesAvailable() > 0) onData();
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::optional<TlsIdentity> tls)
    : shared_(std::make_shared<Shared>()), tls_(tls.has_value()) {
  // The thread's event loop must run before the blocking invocation below. The anchor is moved
  // there so that lambdas invoked on it run on that thread.
  shared_->thread.start();
  shared_->anchor = new QObject;
  shared_->anchor->moveToThread(&shared_->thread);
  std::shared_ptr<Shared> shared = shared_;
  quint16 port = 0;
  // BlockingQueuedConnection waits until the lambda has run, which is why port can be captured by
  // reference. It stays 0 if listen fails, making Listening() false.
  QMetaObject::invokeMethod(
      shared_->anchor,
      [shared, tls, &port] {
        QTcpServer* server = nullptr;
        if (tls) {
          auto* ssl = new QSslServer;
          QSslConfiguration config = QSslConfiguration::defaultConfiguration();
          config.setLocalCertificate(tls->Certificate);
          config.setPrivateKey(tls->Key);
          config.setPeerVerifyMode(QSslSocket::VerifyNone);
          ssl->setSslConfiguration(config);
          ssl->setHandshakeTimeout(5000);
          server = ssl;
        } else {
          server = new QTcpServer;
        }
        // The loop serves every connection waiting when the signal arrives, not just one.
        QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [shared, server] {
          while (QTcpSocket* socket = server->nextPendingConnection()) Serve(shared, socket);
        });
        if (server->listen(QHostAddress::LocalHost, 0)) port = server->serverPort();
        shared->server = server;
      },
      Qt::BlockingQueuedConnection);
  port_ = port;
}

LocalHttpServer::~LocalHttpServer() {
  std::shared_ptr<Shared> shared = shared_;
  // Sockets are the server's children: they go with it, hanging ones too.
  QMetaObject::invokeMethod(
      shared_->anchor,
      [shared] {
        delete shared->server;
        shared->server = nullptr;
      },
      Qt::BlockingQueuedConnection);
  // The thread is stopped and joined only once the server is gone. The anchor is deleted here
  // because its thread no longer runs.
  shared_->thread.quit();
  shared_->thread.wait();
  delete shared_->anchor;
}

QString LocalHttpServer::BaseUrl() const {
  return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(port_);
}

void LocalHttpServer::SetRoute(const QByteArray& path, const HttpRoute& route) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->routes.insert(path, route);
}

void LocalHttpServer::NamePagesOfUnroutedPaths() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->namePages = true;
}

QList<HttpRequestSeen> LocalHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->requests;
}

int LocalHttpServer::RequestCount(const QByteArray& path) const {
  int count = 0;
  // Paths are compared with the query stripped, so "/a?x" and "/a?y" both count toward "/a".
  for (const HttpRequestSeen& seen : Requests()) count += PathOf(seen.Path) == path ? 1 : 0;
  return count;
}

namespace {

// Runs openssl in folder with its output merged into one channel. It returns "" on success;
// otherwise it returns the command and its output, or a note that it never started.
QString RunOpenssl(const QString& folder, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForStarted(10000)) return QStringLiteral("openssl did not start");
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    return QStringLiteral("openssl %1 failed: %2").arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAll()));
  }
  return QString();
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TestCertificates MakeTestCertificates(const QString& folder) {
  TestCertificates made;
  {
    // The extension file gives the server certificate an IP subject name of 127.0.0.1. The block
    // closes the file before openssl reads it.
    QFile ext(folder + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) {
      made.Error = QStringLiteral("cannot write server.ext");
      return made;
    }
    ext.write(
        "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n"
        "subjectAltName=IP:127.0.0.1\n");
  }
  // Three steps run in order: a self-signed P-256 CA valid two days, a server key with its
  // request, then the CA signing that request. Each step needs files written by the step before.
  const QList<QStringList> steps = {
      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "ca.key",
       "-out", "ca.pem", "-days", "2", "-subj", "/CN=Lunavex Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
       "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
      {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", "server.key", "-out",
       "server.csr", "-subj", "/CN=127.0.0.1"},
      {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
       "server.pem", "-days", "2", "-extfile", "server.ext"},
  };
  for (const QStringList& step : steps) {
    made.Error = RunOpenssl(folder, step);
    if (!made.Error.isEmpty()) return made;
  }
  made.Ca = QSslCertificate(ReadAll(folder + QStringLiteral("/ca.pem")));
  made.Server.Certificate = QSslCertificate(ReadAll(folder + QStringLiteral("/server.pem")));
  made.Server.Key = QSslKey(ReadAll(folder + QStringLiteral("/server.key")), QSsl::Ec);
  // Files that openssl wrote but Qt cannot parse also count as an error.
  if (made.Ca.isNull() || made.Server.Certificate.isNull() || made.Server.Key.isNull()) {
    made.Error = QStringLiteral("the made certificates do not load");
  }
  return made;
}

}  // namespace testing_support
