#pragma once
// A small HTTP (or HTTPS) server on 127.0.0.1 for tests. It runs on a thread
// of its own, answers the routes it was given (404 with an HTML page for
// any other path, or a page naming it), records every request, and stops
// with the object. Every answer ends its connection and may not be cached.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <memory>
#include <optional>

namespace testing_support {

struct HttpRoute {
  int Status = 200;
  QByteArray Body;
  QByteArray ContentType = "text/plain";
  bool Hang = false;  // read the request, never answer
};

struct HttpRequestSeen {
  QByteArray Method;
  QByteArray Path;                       // the request target as sent: path, query, percent escapes
  QMap<QByteArray, QByteArray> Headers;  // names in lower case
};

struct TlsIdentity {
  QSslCertificate Certificate;
  QSslKey Key;
};

class LocalHttpServer {
 public:
  // Plain HTTP without tls, HTTPS with it.
  explicit LocalHttpServer(std::optional<TlsIdentity> tls = std::nullopt);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Listening() const { return port_ != 0; }
  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
  QString BaseUrl() const;
  // BaseUrl() followed by path ("/a.htm").
  QString Url(const QString& path) const { return BaseUrl() + path; }

  // Answers path, whatever query follows it.
  void SetRoute(const QByteArray& path, const HttpRoute& route);
  // From now on a path without a route gets an HTML page whose title and
  // text are its request target as sent; the site icon stays not found.
  void NamePagesOfUnroutedPaths();
  // In the order they came.
  QList<HttpRequestSeen> Requests() const;
  // How many requests asked for path, whatever query followed it.
  int RequestCount(const QByteArray& path) const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
  quint16 port_ = 0;
  bool tls_ = false;
};

// A certificate authority and a certificate for 127.0.0.1 signed by it,
// made with the openssl tool in folder. Error is "" on success.
struct TestCertificates {
  QSslCertificate Ca;
  TlsIdentity Server;
  QString Error;
};
TestCertificates MakeTestCertificates(const QString& folder);

}  // namespace testing_support
