// The download's library is loaded on the first download, from beside the
// update layer's library.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <thread>

#include "common/local_http_server.h"
#include "common/odd_library_files.h"
#include "common/scratch.h"
#include "update/download.h"

namespace lunavex {
namespace {

using testing_support::HttpRoute;
using testing_support::LocalHttpServer;

// Runs DownloadUrlBytes on a new thread and joins it, because the same call made from the test's
// own thread is refused, as the next test shows.
DownloadResult DownloadOnWorker(const QString& address) {
  DownloadResult result;
  std::thread worker([&] { result = DownloadUrlBytes(address, 10000); });
  worker.join();
  return result;
}

TEST(DownloadTest, RefusedOnTheWindowThread) {
  LocalHttpServer server;
  server.SetRoute("/ver/poem.txt", HttpRoute{200, "body"});
  // Called from the test's own thread, the download sends no request and Answered stays false.
  const DownloadResult result = DownloadUrlBytes(server.BaseUrl() + "/ver/poem.txt", 10000);
  EXPECT_FALSE(result.Answered);
  EXPECT_TRUE(result.Body.isEmpty());
  EXPECT_EQ(server.RequestCount("/ver/poem.txt"), 0);
}

TEST(DownloadTest, TheLibraryLiesBesideTheProgramLibrary) {
  EXPECT_TRUE(DownloadLibraryPath().endsWith(QStringLiteral("/liblunavex_http.so")));
  LocalHttpServer server;
  server.SetRoute("/ver/poem.txt", HttpRoute{200, "body"});
  const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt");
  EXPECT_TRUE(result.Answered) << result.ErrorText.toStdString();
  EXPECT_EQ(result.Body, "body");
}

class DownloadLibraryTest : public ::testing::TestWithParam<testing_support::OddLibraryFile> {};

TEST_P(DownloadLibraryTest, GivesNoAnswerSaysWhyAndSendsNothing) {
  const QString path = testing_support::NewScratchFolder() + QStringLiteral("/liblunavex_http.so");
  // Each parameter makes an unusable file at the path, and SetDownloadLibraryPath points the next
  // load at it.
  GetParam().make(path);
  SetDownloadLibraryPath(path);
  LocalHttpServer server;
  server.SetRoute("/ver/poem.txt", HttpRoute{200, "body"});
  QElapsedTimer clock;
  clock.start();
  const DownloadResult result = DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt");
  EXPECT_LT(clock.elapsed(), 5000);  // a FIFO is not waited on
  EXPECT_FALSE(result.Answered);
  EXPECT_TRUE(result.Body.isEmpty());
  // The error text names the path, so the failing file can be found.
  EXPECT_TRUE(result.ErrorText.contains(path)) << result.ErrorText.toStdString();
  EXPECT_EQ(server.RequestCount("/ver/poem.txt"), 0);

  // The library in its place is loaded on the next download.
  SetDownloadLibraryPath(QString());
  EXPECT_TRUE(DownloadOnWorker(server.BaseUrl() + "/ver/poem.txt").Answered);
}

// One test instance runs per odd file kind, each named by OddLibraryFileName.
INSTANTIATE_TEST_SUITE_P(Odd, DownloadLibraryTest, ::testing::ValuesIn(testing_support::OddLibraryFiles()),
                         testing_support::OddLibraryFileName);

}  // namespace
}  // namespace lunavex
