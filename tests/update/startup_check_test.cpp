/*
 * Runs RunStartupCheck on a worker thread against a local HTTP server and records, in order, every
 * call it makes on a StartupCheckHost. The tests expect a busy notice first, then one offer built
 * from the GBK version file, then a hide only when the offer is answered with 1. The outcome kept
 * by StoreUpdateCheckOutcome is shared across tests. SetUp clears it, and each test reads it back
 * with LastUpdateCheckOutcome to see the state, the version read and whether the offer was
 * answered.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <mutex>
#include <thread>

#include "common/local_http_server.h"
#include "platform/gbk.h"
#include "update/check_outcome.h"
#include "update/startup_check.h"

namespace lunavex {
namespace {

using testing_support::HttpRoute;
using testing_support::LocalHttpServer;

// Records what the check asks of the window, in order.
class RecordingHost : public StartupCheckHost {
 public:
  // offerAnswer_ is what OfferUpdate returns: 0 and 1 are the answers the tests use, and an empty
  // optional is an offer left without an answer.
  explicit RecordingHost(std::optional<int> offerAnswer) : offerAnswer_(offerAnswer) {}

  void SetGenerateEnabled(bool enabled) override { Add(QStringLiteral("generate %1").arg(enabled)); }
  void SetDelayNoticePeriod(int ms) override { Add(QStringLiteral("delay %1").arg(ms)); }
  void SetCaption(const QString& caption) override { Add(QStringLiteral("caption ") + caption); }
  void SetStatusText(const QString& text) override { Add(QStringLiteral("status [") + text + u']'); }
  std::optional<int> OfferUpdate(const QString& latest, const QString& current, const QString& name, const QString& url,
                                 bool forced) override {
    // The four strings fill %1 to %4 in one arg call, and the second arg puts the bool into %5 as
    // 0 or 1.
    Add(QStringLiteral("offer %1|%2|%3|%4|%5").arg(latest, current, name, url).arg(forced));
    // While the offer is open the outcome is stored, the offer not yet made.
    const UpdateCheckOutcome during = LastUpdateCheckOutcome();
    if (during.State == UpdateCheckState::NotRun || during.OfferMade)
      Add(QStringLiteral("outcome wrong during the offer"));
    return offerAnswer_;
  }
  void HideAndEndSoon() override { Add(QStringLiteral("hide")); }

  QStringList Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

 private:
  void Add(const QString& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.append(call);
  }
  // Guards calls_, which the worker thread running the check appends to and the test thread reads.
  std::mutex mutex_;
  QStringList calls_;
  std::optional<int> offerAnswer_;
};

const QString kName = QStringLiteral("Lunavex藏头诗生成器");
const QString kCaption = QStringLiteral("Lunavex藏头诗生成器 v10.0");

// Builds the body the server sends: GBK text with the software section and its three keys, with
// the latest version and the forced list filled in.
QByteArray VersionFile(const char* latest, const char* forced) {
  return gbk::Encode(
      QStringLiteral("[Lunavex藏头诗生成器]\r\n最新版本号=%1\r\n最新版下载地址=https://dl.example/new.tar.gz\r\n"
                     "强制升级的版本号=%2\r\n")
          .arg(QString::fromUtf8(latest), QString::fromUtf8(forced)));
}

class StartupCheckTest : public ::testing::Test {
 protected:
  // The stored outcome outlives a test, so it is reset before each one; the stopped-check test
  // relies on this to see NotRun.
  void SetUp() override { StoreUpdateCheckOutcome({}); }

  // Runs the check on a worker thread, as the program does.
  QStringList Run(RecordingHost& host, const QString& contentHost, std::function<bool()> stop = {}) {
    // Joining before the calls are read means the whole check, offer included, has run.
    std::thread worker([&] { RunStartupCheck(host, {contentHost, kName, "10.0", kCaption, 10000}, stop); });
    worker.join();
    return host.Calls();
  }

  LocalHttpServer server_;
};

// Every run that is not stopped early begins with these six calls before any offer.
const QStringList kBusyNotice = {"generate 0", "delay 1500", "caption " + kCaption,
                                 "generate 1", "delay 0",    "status []"};

TEST_F(StartupCheckTest, BusyNoticeThenTheOfferOfWhatTheFileSays) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01", "/9.0/")});
  RecordingHost host(0);
  // The forced list '/9.0/' does not hold '/10.0/', so the offer is not forced (last field 0), and
  // the answer 0 is followed by no hide.
  EXPECT_EQ(Run(host, server_.BaseUrl()),
            kBusyNotice + QStringList{"offer 10.01|10.0|" + kName + "|https://dl.example/new.tar.gz|0"});
  const UpdateCheckOutcome outcome = LastUpdateCheckOutcome();
  EXPECT_EQ(outcome.State, UpdateCheckState::Answered);
  EXPECT_EQ(outcome.LatestVersion, "10.01");
  EXPECT_EQ(outcome.LatestDownloadUrl, "https://dl.example/new.tar.gz");
  EXPECT_TRUE(outcome.OfferMade);
}

TEST_F(StartupCheckTest, ForcedVersionNeedsSlashesAndAHandOffHidesTheWindow) {
  const struct {
    const char* forced;
    bool isForced;
  } cases[] = {{"/9.0/10.0/", true}, {"10.0", false}, {"/10/", false}};
  for (const auto& c : cases) {
    // '/9.0/10.0/' holds the current version between slashes, so it is forced; '10.0' has no
    // slashes and '/10/' is a different text, so neither is forced. In every case the answer 1 is
    // followed by hide.
    server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01", c.forced)});
    RecordingHost host(1);
    const QStringList calls = Run(host, server_.BaseUrl());
    EXPECT_EQ(calls.value(kBusyNotice.size()),
              QStringLiteral("offer 10.01|10.0|%1|https://dl.example/new.tar.gz|%2").arg(kName).arg(c.isForced))
        << c.forced;
    EXPECT_EQ(calls.value(kBusyNotice.size() + 1), "hide") << c.forced;
  }
}

TEST_F(StartupCheckTest, DeclinedOrAbandonedOfferLeavesTheWindow) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01", "")});
  // An answer of 0 is a decline; an empty optional is an abandoned offer.
  for (std::optional<int> answer : {std::optional<int>(0), std::optional<int>()}) {
    StoreUpdateCheckOutcome({});
    RecordingHost host(answer);
    EXPECT_FALSE(Run(host, server_.BaseUrl()).contains("hide"));
    // An abandoned offer was never answered.
    EXPECT_EQ(LastUpdateCheckOutcome().OfferMade, answer.has_value());
  }
}

TEST_F(StartupCheckTest, ErrorPageIsAnAnswerWithoutVersion) {
  RecordingHost host(0);
  const QStringList calls = Run(host, server_.BaseUrl());  // no route: a 404 page
  // Without a version or an address the offer is still made, with empty latest and URL fields.
  EXPECT_EQ(calls.value(kBusyNotice.size()), "offer |10.0|" + kName + "||0");
  EXPECT_EQ(LastUpdateCheckOutcome().State, UpdateCheckState::Answered);
  EXPECT_EQ(LastUpdateCheckOutcome().LatestVersion, "");
}

TEST_F(StartupCheckTest, NoServerIsStoredAsUnreachable) {
  QString closed;
  {
    // The server is destroyed at the end of the block, leaving its address with nothing listening.
    LocalHttpServer gone;
    closed = gone.BaseUrl();
  }
  RecordingHost host(0);
  const QStringList calls = Run(host, closed);
  EXPECT_EQ(calls.value(kBusyNotice.size()), "offer |10.0|" + kName + "||0");
  EXPECT_EQ(LastUpdateCheckOutcome().State, UpdateCheckState::Unreachable);
}

TEST_F(StartupCheckTest, StoppedCheckStoresAndOffersNothing) {
  // The route never answers and the stop callback turns true on its fourth poll, so the check ends
  // after the busy notice with no offer and no stored outcome.
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, "", "text/plain", true});
  RecordingHost host(1);
  std::atomic<int> polls = 0;
  EXPECT_EQ(Run(host, server_.BaseUrl(), [&polls] { return ++polls > 3; }), kBusyNotice);
  EXPECT_EQ(LastUpdateCheckOutcome().State, UpdateCheckState::NotRun);
}

}  // namespace
}  // namespace lunavex
