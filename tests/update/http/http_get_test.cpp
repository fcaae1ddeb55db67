// The request made by the network library, through DownloadUrlBytes.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <atomic>
#include <thread>

#include "common/local_http_server.h"
#include "update/download.h"

namespace lunavex {
namespace {

using testing_support::HttpRoute;
using testing_support::LocalHttpServer;

// The download runs on a thread of its own, as a worker would.
DownloadResult DownloadOnWorker(const QString& address, int timeoutMs, std::function<bool()> stop = {}) {
  DownloadResult result;
  // The worker writes the result through a reference; joining before the return keeps that
  // reference valid until the worker is done.
  std::thread worker([&] { result = DownloadUrlBytes(address, timeoutMs, stop); });
  worker.join();
  return result;
}

// An address where nothing listens: the port of a server that has stopped.
QString ClosedAddress() {
  // The server is destroyed when the function returns, so the address it gave points at a port
  // where nothing listens any more.
  LocalHttpServer gone;
  return gone.BaseUrl();
}

TEST(HttpGetTest, BodyOfTheAnswerWithTheRequestHeaders) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Listening());
  // The body has a zero byte at index 10, and the explicit length 16 keeps the bytes after it (and
  // the literal's closing zero), so the test shows the body passes through as raw bytes and is not
  // cut at a zero.
  server.SetRoute("/ver/poem.txt", HttpRoute{200, QByteArray("[a]\r\nb=c\r\n\0tail", 16)});
  const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt", 10000);
  EXPECT_TRUE(result.Answered);
  EXPECT_EQ(result.Status, 200);
  EXPECT_EQ(result.Body, QByteArray("[a]\r\nb=c\r\n\0tail", 16));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].Method, "GET");
  // Header names are looked up in lower case, and the connection value is lowered before the
  // comparison so its case does not matter.
  EXPECT_EQ(requests[0].Headers.value("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(requests[0].Headers.value("connection").toLower(), "close");
}

TEST(HttpGetTest, ErrorPageIsAnAnswerWithItsBody) {
  LocalHttpServer server;
  // No route is set, so the server answers with its 404 page; this still counts as answered and
  // the page is kept as the body.
  const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt", 10000);
  EXPECT_TRUE(result.Answered);
  EXPECT_EQ(result.Status, 404);
  EXPECT_TRUE(result.Body.contains("404 Not Found")) << result.Body.constData();
}

// Every status line is an answer with its body; only a port where nothing
// listens is none.
TEST(HttpGetTest, AnyStatusIsAnAnswerARefusedPortIsNot) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Listening());
  const struct {
    int status;  // 0: the refused port
  } cases[] = {{400}, {403}, {404}, {500}, {503}, {0}};
  const QString refused = ClosedAddress();
  for (const auto& c : cases) {
    // Each status gets its own path and an HTML body that names it, so a mixed-up answer shows in
    // the body check.
    const QByteArray body = "<html>error " + QByteArray::number(c.status) + "</html>";
    const QByteArray path = "/ver/" + QByteArray::number(c.status) + ".txt";
    server.SetRoute(path, HttpRoute{c.status, body, "text/html"});
    // Status 0 sends the request to the closed port; for it the result must have Status 0, no body
    // and Answered false.
    const QString base = c.status == 0 ? refused : server.BaseUrl();
    const DownloadResult result = DownloadOnWorker(base + QString::fromLatin1(path), 10000);
    EXPECT_EQ(result.Answered, c.status != 0) << c.status << " " << result.ErrorText.toStdString();
    EXPECT_EQ(result.Status, c.status) << c.status;
    EXPECT_EQ(result.Body, c.status == 0 ? QByteArray() : body) << c.status;
  }
}

// A body over the limit is an answer without a body; one at the limit is whole.
TEST(HttpGetTest, BodyOverTheLimitIsNotKept) {
  LocalHttpServer server;
  const QByteArray head = "[Lunavex]\r\n最新版本号=10.01\r\n";
  const struct {
    qsizetype size;
    bool kept;
  } cases[] = {{kVersionFileMaxBytes, true}, {kVersionFileMaxBytes + 1, false}, {3 * 1024 * 1024, false}};
  for (const auto& c : cases) {
    // Each body is padded with ';' to exactly c.size bytes. At kVersionFileMaxBytes the body is
    // kept; one byte more drops it and sets TooLarge, and Status stays 200 in both cases.
    const QByteArray body = head + QByteArray(c.size - head.size(), ';');
    server.SetRoute("/ver/poem.txt", HttpRoute{200, body});
    const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt", 10000);
    EXPECT_TRUE(result.Answered) << c.size;
    EXPECT_EQ(result.Status, 200) << c.size;
    EXPECT_EQ(result.TooLarge, !c.kept) << c.size;
    EXPECT_EQ(result.Body, c.kept ? body : QByteArray()) << c.size;
  }
}

TEST(HttpGetTest, DeadServerIsGivenUpAfterTheTimeOut) {
  LocalHttpServer server;
  // The last route field makes the server leave the request unanswered, so only the 300 ms
  // time-out ends the wait.
  server.SetRoute("/ver/poem.txt", HttpRoute{200, "never sent", "text/plain", true});
  QElapsedTimer clock;
  clock.start();
  const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt", 300);
  EXPECT_FALSE(result.Answered);
  EXPECT_TRUE(result.Body.isEmpty());
  EXPECT_FALSE(result.ErrorText.isEmpty());
  EXPECT_LT(clock.elapsed(), 8000);  // hang guard: the server never answers
  // The request was sent exactly once, so giving up after the time-out does not retry.
  EXPECT_EQ(server.RequestCount("/ver/poem.txt"), 1);
}

TEST(HttpGetTest, StopRequestEndsTheWait) {
  LocalHttpServer server;
  server.SetRoute("/ver/poem.txt", HttpRoute{200, "never sent", "text/plain", true});
  QElapsedTimer clock;
  clock.start();
  // The stop callback turns true after 100 ms, which must end the wait long before the 120000 ms
  // time-out.
  const DownloadResult result =
      DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt", 120000, [&clock] { return clock.elapsed() > 100; });
  EXPECT_FALSE(result.Answered);
  EXPECT_LT(clock.elapsed(), 60000);  // far below the two-minute time-out
}

TEST(HttpGetTest, NoServerGivesNoAnswer) {
  const DownloadResult result = DownloadOnWorker(ClosedAddress() + "/ver/poem.txt", 10000);
  EXPECT_FALSE(result.Answered);
  EXPECT_TRUE(result.Body.isEmpty());
}

TEST(HttpGetTest, OnlyHttpAndHttpsAddresses) {
  // A file URL, an ftp URL, an empty text, an address without a scheme and an http URL without a
  // host: each must give no answer and no body.
  for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "127.0.0.1/ver/poem.txt", "http:///x"}) {
    const DownloadResult result = DownloadOnWorker(QString::fromUtf8(address), 10000);
    EXPECT_FALSE(result.Answered) << address;
    EXPECT_TRUE(result.Body.isEmpty()) << address;
  }
}

}  // namespace
}  // namespace lunavex
