/*
 * Tests VerifiedDownload against a local HTTPS server whose certificate comes from the suite's
 * test CA. The download first fetches the '.sha256' file beside the address, then the file itself,
 * and keeps the file under a free name in the folder only when its SHA-256 matches. Each full run
 * must send exactly one Finished signal, carrying ok and either the kept path or an error text.
 * Every refused or failed run must leave the folder without files. The failure paths tried are
 * plain HTTP, an untrusted certificate, missing, malformed or oversized digest files, a server
 * error, links at the target name, a process file-size limit and cancelling. The static TargetPath
 * and ParseDigestFile are also called directly.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

#include <sys/resource.h>

#include "common/local_http_server.h"
#include "common/scratch.h"
#include "common/wait_for.h"
#include "test_ca.h"
#include "updater/verified_download.h"

namespace lunavex {
namespace {

using testing_support::HttpRoute;
using testing_support::LocalHttpServer;

// A fixed 300000-byte payload of varied bytes, i*7 mod 251, big enough that a file-size limit of a
// third of it cuts the write part way.
QByteArray Payload() {
  QByteArray bytes;
  for (int i = 0; i < 300000; ++i) bytes += char(i * 7 % 251);
  return bytes;
}

QByteArray HexDigest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QStringList FilesIn(const QString& folder) {
  // Hidden files are listed too, so a leftover temporary file whose name starts with a dot still
  // fails the check that the folder is empty.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class VerifiedDownloadTest : public testing_support::TestCaSuite {
 protected:
  struct Outcome {
    bool finished = false;
    bool ok = false;
    QString message;
  };

  // Runs one download to its end (a hang guard bounds the wait).
  Outcome Download(const QString& address, bool trustTestCa = true) {
    // The download lives in this stack frame, so the wait and the event processing below must be
    // over before the return.
    VerifiedDownload download(address, folder_);
    if (trustTestCa) download.AddCaCertificates({TestCa()});
    Outcome outcome;
    int finishedCount = 0;
    QObject::connect(&download, &VerifiedDownload::Finished, [&](bool ok, const QString& message) {
      outcome = {true, ok, message};
      ++finishedCount;
    });
    download.Start();
    // WaitFor bounds the wait; events are processed once more afterwards so that a second Finished
    // already queued would be counted by the check below.
    testing_support::WaitFor([&] { return outcome.finished; });
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(download.Running());
    return outcome;
  }
};

TEST_F(VerifiedDownloadTest, GoodDigestKeepsTheFile) {
  const QByteArray payload = Payload();
  server_->SetRoute("/dl/poem-10.01.tar.gz", HttpRoute{200, payload, "application/octet-stream"});
  // The digest line may carry a file name after the hex digest, separated by two spaces.
  server_->SetRoute("/dl/poem-10.01.tar.gz.sha256", HttpRoute{200, HexDigest(payload) + "  poem-10.01.tar.gz\n"});
  const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem-10.01.tar.gz");
  ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
  EXPECT_EQ(outcome.message, folder_ + "/poem-10.01.tar.gz");
  EXPECT_EQ(FilesIn(folder_), QStringList{"poem-10.01.tar.gz"});
  QFile kept(outcome.message);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), payload);
  // The kept file is data, never made a program.
  EXPECT_FALSE(kept.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
}

TEST_F(VerifiedDownloadTest, BadDigestDeletesTheFile) {
  const QByteArray payload = Payload();
  QByteArray other = payload;
  // Flipping one bit of byte 1000 gives the digest of other bytes, and sending it in upper case
  // shows that the mismatch fails the check, not the letter case.
  other[1000] = char(other[1000] ^ 1);
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{200, payload});
  server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest(other).toUpper() + "\n"});
  const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz");
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.message.contains("SHA-256")) << outcome.message.toStdString();
  // The file was fetched once and then deleted, so the digest is compared after the download.
  EXPECT_EQ(server_->RequestCount("/dl/poem.tar.gz"), 1);
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST_F(VerifiedDownloadTest, PlainHttpIsRefusedWithoutARequest) {
  LocalHttpServer plain;
  plain.SetRoute("/dl/poem.tar.gz", HttpRoute{200, "data"});
  plain.SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest("data")});
  // An http address, an ftp address and an empty one are each refused without a request, so the
  // plain server's request list stays empty.
  for (const QString& address : {plain.BaseUrl() + "/dl/poem.tar.gz", QString("ftp://127.0.0.1/x"), QString()}) {
    const Outcome outcome = Download(address);
    EXPECT_FALSE(outcome.ok) << address.toStdString();
    EXPECT_TRUE(outcome.message.contains("HTTPS")) << outcome.message.toStdString();
  }
  EXPECT_TRUE(plain.Requests().isEmpty());
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST_F(VerifiedDownloadTest, UntrustedCertificateIsRefused) {
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{200, "data"});
  server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest("data")});
  // Without the test CA the server's certificate cannot be verified, and the error text must name
  // the certificate problem.
  const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz", false);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("证书"))) << outcome.message.toStdString();
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST_F(VerifiedDownloadTest, MissingOrEmptyDigestStopsBeforeTheDownload) {
  server_->SetRoute("/dl/a.tar.gz", HttpRoute{200, "data"});  // no .sha256: a 404 page
  server_->SetRoute("/dl/b.tar.gz", HttpRoute{200, "data"});
  // A digest file that holds no 64-digit hex digest is refused like a missing one, before the file
  // is requested.
  server_->SetRoute("/dl/b.tar.gz.sha256", HttpRoute{200, "not a digest\n"});
  for (const char* name : {"/dl/a.tar.gz", "/dl/b.tar.gz"}) {
    const Outcome outcome = Download(server_->BaseUrl() + name);
    EXPECT_FALSE(outcome.ok) << name;
    EXPECT_TRUE(outcome.message.contains(".sha256")) << outcome.message.toStdString();
    EXPECT_EQ(server_->RequestCount(name), 0) << name;
  }
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST_F(VerifiedDownloadTest, ServerErrorOnTheFileDeletesWhatCame) {
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{500, "<html>oops</html>", "text/html"});
  // The digest matches the error page, so only the 500 status can make this fail, and the message
  // must name the status.
  server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest("<html>oops</html>")});
  const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz");
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.message.contains("500")) << outcome.message.toStdString();
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

// A link at the file's name, dangling or not, is neither followed nor
// replaced: the file takes the next free name, and that is what is reported.
TEST_F(VerifiedDownloadTest, ALinkAtTheNameIsNeverWrittenThrough) {
  const QByteArray payload = Payload();
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{200, payload, "application/octet-stream"});
  server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest(payload) + "\n"});
  const QString outside = testing_support::NewScratchFolder("outside");
  const QString existing = outside + "/existing";
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  const struct {
    const char* name;
    QString target;
  } cases[] = {{"dangling", outside + "/not-there"}, {"existing", existing}};
  for (const auto& c : cases) {
    // Each case starts from a fresh folder holding only a symbolic link at the name the file would
    // take.
    QDir(folder_).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder_));
    ASSERT_TRUE(QFile::link(c.target, folder_ + "/poem.tar.gz")) << c.name;
    const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz");
    ASSERT_TRUE(outcome.ok) << c.name << ": " << outcome.message.toStdString();
    // The link keeps its name, and the file goes to the first numbered name, placed before the
    // last extension.
    EXPECT_EQ(outcome.message, folder_ + "/poem.tar(1).gz") << c.name;
    QFile kept(folder_ + "/poem.tar(1).gz");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << c.name;
    EXPECT_EQ(kept.readAll(), payload) << c.name;
    // The link still points where it did; after both cases the dangling target was never created
    // and the existing target still reads 'kept'.
    EXPECT_EQ(QFileInfo(folder_ + "/poem.tar.gz").symLinkTarget(), c.target) << c.name;
  }
  EXPECT_FALSE(QFileInfo::exists(outside + "/not-there"));
  QFile untouched(existing);
  ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
  EXPECT_EQ(untouched.readAll(), "kept");
}

// A digest file is a line; a longer answer is refused before the download.
TEST_F(VerifiedDownloadTest, ALongDigestFileIsRefused) {
  const QByteArray payload = Payload();
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{200, payload});
  const QByteArray line = HexDigest(payload) + "  poem.tar.gz\n";
  const struct {
    QByteArray text;
    bool ok;
  } cases[] = {{line + QByteArray(VerifiedDownload::kMaxDigestFileBytes - line.size(), '\n'), true},
               {line + QByteArray(VerifiedDownload::kMaxDigestFileBytes - line.size() + 1, '\n'), false},
               {line + QByteArray(8 * 1024 * 1024, '#'), false}};
  // Counts the cases whose digest file was accepted, so each step checks that the file was
  // requested only after an accepted digest file.
  int downloads = 0;
  // The line padded to exactly kMaxDigestFileBytes is accepted; one byte more, or 8 MiB of filler,
  // is refused before the file is requested.
  for (const auto& c : cases) {
    QDir(folder_).removeRecursively();
    server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, c.text});
    const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz");
    EXPECT_EQ(outcome.ok, c.ok) << c.text.size() << ": " << outcome.message.toStdString();
    if (c.ok) ++downloads;
    if (!c.ok) {
      EXPECT_TRUE(outcome.message.contains(".sha256")) << outcome.message.toStdString();
    }
    EXPECT_EQ(server_->RequestCount("/dl/poem.tar.gz"), downloads) << c.text.size();
  }
}

// A write that fails part way (here: a file-size limit of the process) is
// told once, and neither the kept name nor a temporary file stays.
TEST_F(VerifiedDownloadTest, AFailedWriteIsToldOnceAndLeavesNothing) {
  const QByteArray payload = Payload();
  server_->SetRoute("/dl/poem.tar.gz", HttpRoute{200, payload});
  server_->SetRoute("/dl/poem.tar.gz.sha256", HttpRoute{200, HexDigest(payload)});
  ASSERT_TRUE(QDir().mkpath(folder_));
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Ignoring SIGXFSZ makes writing past the limit fail instead of ending the process; the limit is
  // a third of the payload, 100000 bytes.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = payload.size() / 3;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const Outcome outcome = Download(server_->BaseUrl() + "/dl/poem.tar.gz");
  // The old limit and signal handler are restored right after the download, so later tests write
  // normally.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(outcome.ok);
  // The error text must contain the folder's path.
  EXPECT_TRUE(outcome.message.contains(QStringLiteral("无法")) && outcome.message.contains(folder_))
      << outcome.message.toStdString();
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST_F(VerifiedDownloadTest, CancelDeletesThePartialFile) {
  server_->SetRoute("/dl/slow.bin", HttpRoute{200, "", "application/octet-stream", true});
  server_->SetRoute("/dl/slow.bin.sha256", HttpRoute{200, HexDigest("x")});
  VerifiedDownload download(server_->BaseUrl() + "/dl/slow.bin", folder_);
  download.AddCaCertificates({TestCa()});
  QList<bool> finished;
  QObject::connect(&download, &VerifiedDownload::Finished,
                   [&finished](bool ok, const QString&) { finished.append(ok); });
  download.Start();
  // The file route never answers, so after its first request arrives the download is still in
  // progress.
  testing_support::WaitFor([&] { return server_->RequestCount("/dl/slow.bin") != 0; });
  ASSERT_EQ(server_->RequestCount("/dl/slow.bin"), 1);
  // Nothing carries the file's name before its digest was checked.
  EXPECT_FALSE(QFile::exists(folder_ + "/slow.bin"));
  // Cancel delivers one Finished with false before it returns, and no partial file stays.
  download.Cancel();
  EXPECT_EQ(finished, QList<bool>{false});
  EXPECT_EQ(FilesIn(folder_), QStringList());
}

TEST(VerifiedDownloadNames, KeptNameNeverReplacesAFile) {
  const QString folder = testing_support::NewScratchFolder("names");
  // The query is not part of the file name.
  const QUrl address("https://dl.example/files/poem-10.01.tar.gz?x=1");
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, address), folder + "/poem-10.01.tar.gz");
  QFile(folder + "/poem-10.01.tar.gz").open(QIODevice::WriteOnly);
  // With a file already at the name, the number goes before the last extension, giving tar(1).gz.
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, address), folder + "/poem-10.01.tar(1).gz");
  // An address without a file name gets 'download'.
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, QUrl("https://dl.example/")), folder + "/download");
  // A link at a name takes it, dangling or not.
  ASSERT_TRUE(QFile::link(folder + "/nowhere", folder + "/poem-10.01.tar(1).gz"));
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, address), folder + "/poem-10.01.tar(2).gz");
  // The name always stays inside the folder and is never hidden.
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, QUrl("https://dl.example/..%2F..%2Fetc%2Fx")), folder + "/x");
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, QUrl("https://dl.example/.profile")), folder + "/profile");
  EXPECT_EQ(VerifiedDownload::TargetPath(folder, QUrl("https://dl.example/a/..")), folder + "/download");
}

TEST(VerifiedDownloadNames, DigestFileForms) {
  const QByteArray digest = HexDigest("data");
  // Surrounding spaces, upper-case hex, a '*' before the file name and CRLF are accepted, and the
  // digest comes back in lower case; 63 digits, a digit that is not hex, or empty text give an
  // empty result.
  EXPECT_EQ(VerifiedDownload::ParseDigestFile(digest), digest);
  EXPECT_EQ(VerifiedDownload::ParseDigestFile("  " + digest.toUpper() + " *file.bin\r\n"), digest);
  EXPECT_EQ(VerifiedDownload::ParseDigestFile(digest.left(63)), "");
  EXPECT_EQ(VerifiedDownload::ParseDigestFile(digest.left(63) + "g"), "");
  EXPECT_EQ(VerifiedDownload::ParseDigestFile(""), "");
}

}  // namespace
}  // namespace lunavex
