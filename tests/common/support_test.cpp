// The test support itself: scratch homes and their leftovers, the closed
// port, waiting, case names, how failures print Qt values, and the local
// HTTP server.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "case_names.h"
#include "closed_port.h"
#include "local_http_server.h"
#include "scratch.h"
#include "wait_for.h"

namespace testing_support {
namespace {

// Checks the layout made by ScratchHome in main(). Each variable points below root/ and exists.
// The runtime folder has no group or other permission bits: 0x0077 masks the group bits (0x0070)
// and the other bits (0x0007) of QFile::Permissions. owner.pid holds this process's id.
TEST(ScratchHomeTest, EveryUserFolderLiesInsideTheScratchHome) {
  const QString root = ScratchHomeRoot();
  ASSERT_FALSE(root.isEmpty());
  for (const char* variable :
       {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "TMPDIR"}) {
    const QString value = qEnvironmentVariable(variable);
    EXPECT_TRUE(value.startsWith(root + u'/')) << variable << "=" << value.toStdString();
    EXPECT_TRUE(QDir(value).exists()) << variable;
  }
  EXPECT_EQ(QFile::permissions(qEnvironmentVariable("XDG_RUNTIME_DIR")) & 0x0077, 0);  // the owner only
  QFile owner(root + QStringLiteral("/owner.pid"));
  ASSERT_TRUE(owner.open(QIODevice::ReadOnly));
  EXPECT_EQ(owner.readAll().trimmed().toLongLong(), qint64(getpid()));
}

// Makes folder/name, with an owner file holding owner unless it is empty.
QString Folder(const QString& folder, const char* name, const QByteArray& owner) {
  const QString path = folder + u'/' + QLatin1String(name);
  // The nested home/.cache gives RemoveLeftovers a non-empty tree to remove recursively.
  EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/home/.cache")));
  // An empty owner writes no owner.pid, which is the case IsLeftover judges by the folder's age.
  if (!owner.isEmpty()) {
    QFile file(path + QStringLiteral("/owner.pid"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(owner + '\n');
  }
  return path;
}

TEST(ScratchHomeTest, OnlyFoldersOfEndedProgramsAreRemoved) {
  const QString folder = NewScratchFolder(QStringLiteral("system"));
  QProcess ended;
  // The shell prints its own pid and exits, so endedPid names a process that is no longer running.
  ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
  ASSERT_TRUE(ended.waitForFinished());
  const QByteArray endedPid = ended.readAllStandardOutput().trimmed();
  ASSERT_FALSE(endedPid.isEmpty());

  const struct {
    const char* name;
    QByteArray owner;
    int ageSeconds;
    bool kept;
  } cases[] = {
      {"lunavex-test-ended", endedPid, 0, false},
      {"lunavex-bench-ended", endedPid, 0, false},
      {"lunavex-test-running", QByteArray::number(qint64(getpid())), 0, true},
      {"lunavex-test-half-written", "", 0, true},    // no owner yet: young, kept
      {"lunavex-test-old-layout", "", 7200, false},  // no owner and old
      {"lunavex-test-unreadable", "x", 7200, true},  // an owner file being written
      {"other-ended", endedPid, 0, true},            // not ours
  };
  for (const auto& c : cases) {
    const QString path = Folder(folder, c.name, c.owner);
    // The age is set on the folder itself, after Folder wrote owner.pid inside it, because that
    // write would otherwise refresh the folder's time. IsLeftover reads lastModified, and 7200 s
    // is past its 3600 s limit.
    if (c.ageSeconds > 0) {
      const utimbuf times{time(nullptr) - c.ageSeconds, time(nullptr) - c.ageSeconds};
      ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    }
  }
  // "x" parses to no number, so IsLeftover keeps that folder despite its age. "other-ended"
  // matches neither prefix and is never looked at.
  scratch_detail::RemoveLeftovers(folder);
  for (const auto& c : cases) {
    EXPECT_EQ(QDir(folder + u'/' + QLatin1String(c.name)).exists(), c.kept) << c.name;
  }
}

TEST(ClosedPortTest, RefusesConnectionsAndStaysTheSame) {
  const QString url = ClosedLocalUrl();
  // A second call must give the same URL.
  EXPECT_EQ(ClosedLocalUrl(), url);
  ASSERT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:")));
  const int port = url.mid(url.lastIndexOf(u':') + 1).toInt();
  ASSERT_GT(port, 0);
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(quint16(port));
  // A raw connect proves nothing is listening: it is refused outright rather than timing out.
  const int connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // errno is saved before close, which may overwrite it.
  const int error = errno;
  ::close(socket);
  EXPECT_EQ(connected, -1);
  EXPECT_EQ(error, ECONNREFUSED);
}

TEST(WaitForTest, TrueOnceTheConditionHoldsFalseAfterTheTimeOut) {
  bool fired = false;
  // The timer fires only because WaitFor processes events while it polls.
  QTimer::singleShot(20, [&fired] { fired = true; });
  EXPECT_TRUE(WaitFor([&fired] { return fired; }));
  int looks = 0;
  // ++looks < 0 never holds, so WaitFor polls until the 50 ms deadline passes. looks > 1 shows
  // that it checked more than once.
  EXPECT_FALSE(WaitFor([&looks] { return ++looks < 0; }, 50));
  EXPECT_GT(looks, 1);
}

TEST(WaitForTest, RunEventsForRunsEventsForTheWholeTime) {
  bool ran = false;
  // A zero-delay timer runs only when events are processed. ran shows that RunEventsFor processes
  // events, and elapsed >= 100 shows that it does not return early.
  QTimer::singleShot(0, [&ran] { ran = true; });
  QElapsedTimer clock;
  clock.start();
  RunEventsFor(100);
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_TRUE(ran);
}

// Sends a GET for target and returns the whole answer.
QByteArray Get(const LocalHttpServer& server, const QByteArray& target) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(server.BaseUrl()).port()));
  if (!socket.waitForConnected(kWaitTimeoutMs)) return {};
  socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  QByteArray answer;
  while (socket.waitForReadyRead(kWaitTimeoutMs)) answer += socket.readAll();
  // The final readAll picks up bytes that arrived together with the close.
  return answer + socket.readAll();
}

// Before NamePagesOfUnroutedPaths, an unrouted target gets the 404 page. Afterwards it gets a page
// whose title and body are the raw target, still percent-encoded. /cts/favicon.ico stays 404 with
// an empty body even then. Every answer must carry Cache-Control: no-store.
TEST(LocalHttpServerTest, RoutesPagesNamingTheirTargetAndRequestsAsSent) {
  LocalHttpServer server;
  ASSERT_TRUE(server.Listening());
  server.SetRoute("/a.htm", {200, "page a", "text/html"});
  const struct {
    bool namePages;
    QByteArray target;
    QByteArray status;
    QByteArray body;  // the end of the answer
  } cases[] = {
      {false, "/a.htm", "HTTP/1.1 200 OK", "page a"},
      {false, "/a.htm?x=1&y=%D4", "HTTP/1.1 200 OK", "page a"},
      {false, "/b%20c.htm?k=%D4", "HTTP/1.1 404 Not Found", "<h1>404 Not Found</h1></body></html>"},
      {true, "/a.htm?x=2", "HTTP/1.1 200 OK", "page a"},
      {true, "/b%20c.htm?k=%D4", "HTTP/1.1 200 OK",
       "<title>/b%20c.htm?k=%D4</title></head><body><p>/b%20c.htm?k=%D4</p></body></html>"},
      {true, "/cts/favicon.ico", "HTTP/1.1 404 Not Found", "\r\n\r\n"},
  };
  QList<QByteArray> sent;
  for (const auto& c : cases) {
    // Once called, the naming stays on for the cases that follow, which is why the true cases come
    // last.
    if (c.namePages) server.NamePagesOfUnroutedPaths();
    const QByteArray answer = Get(server, c.target);
    // Targets are kept in sending order, queries included, to compare with what the server
    // recorded.
    sent << c.target;
    EXPECT_TRUE(answer.startsWith(c.status + "\r\n")) << c.target.constData() << ": " << answer.constData();
    EXPECT_TRUE(answer.endsWith(c.body)) << c.target.constData() << ": " << answer.constData();
    EXPECT_TRUE(answer.contains("\r\nCache-Control: no-store\r\n")) << c.target.constData();
  }
  QList<QByteArray> seen;
  for (const HttpRequestSeen& request : server.Requests()) seen << request.Path;
  // Each recorded Path is the full target as sent, query and percent escapes included.
  EXPECT_EQ(seen, sent);
  // RequestCount counts by the part before the query and does not decode escapes. "/a.htm" was
  // asked three times with different queries, "/b%20c.htm" twice, and the decoded "/b c.htm"
  // never.
  EXPECT_EQ(server.RequestCount("/a.htm"), 3);
  EXPECT_EQ(server.RequestCount("/b%20c.htm"), 2);
  EXPECT_EQ(server.RequestCount("/b c.htm"), 0);
}

TEST(CaseNamesTest, IndexThenAsciiLettersPinyinOrCodePoints) {
  const struct {
    size_t index;
    const char* key;
    const char* name;
  } cases[] = {
      {0, "", "0"},
      {3, "家", "3_jia"},
      {1, "Ab我爱12小丽!", "1_Ab_wo_ai_12_xiao_li"},
      {2, "从第1字递增[顺序]", "2_cong_di_1_zi_di_zeng_shun_xu"},
      {4, "preset 1: stretch both", "4_preset_1_stretch_both"},
      {5, "，　“", "5_UFF0C_U201C"},
      {6, "春眠\r\n", "6_chun_mian"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaseName(c.index, QString::fromUtf8(c.key)), c.name) << c.key;
  }
}

TEST(QtPrintersTest, ValuesPrintAsTextAndNumbers) {
  const struct {
    std::string printed;
    const char* expected;
  } cases[] = {
      {testing::PrintToString(QStringLiteral("我爱小丽")), "\"我爱小丽\""},
      {testing::PrintToString(QString()), "\"\""},
      {testing::PrintToString(QStringLiteral("a\"b\\c\n\t\x01")), "\"a\\\"b\\\\c\\n\\t\\u0001\""},
      {testing::PrintToString(QStringList{QStringLiteral("春眠"), QStringLiteral("b")}), "{ \"春眠\", \"b\" }"},
      {testing::PrintToString(QStringList()), "{}"},
      {testing::PrintToString(QByteArray("/a b?k=\x01")), "\"/a b?k=\\x1\""},
      {testing::PrintToString(QRect(3, -4, 50, 60)), "QRect(3,-4 50x60)"},
      {testing::PrintToString(QSize(50, 60)), "QSize(50, 60)"},
      {testing::PrintToString(QPoint(-3, 4)), "QPoint(-3,4)"},
      {testing::PrintToString(QColor(255, 0, 16)), "QColor(#ff0010)"},
      {testing::PrintToString(QColor(255, 0, 16, 128)), "QColor(#80ff0010)"},
      {testing::PrintToString(QColor(255, 0, 16).toHsv()), "QColor(#ff0010, hsv)"},
      {testing::PrintToString(QColor()), "QColor(invalid)"},
      // Inside what GoogleTest prints itself.
      {testing::PrintToString(std::optional<QString>(QStringLiteral("家"))), "(\"家\")"},
      {testing::PrintToString(std::pair(QStringLiteral("家"), QSize(1, 2))), "(\"家\", QSize(1, 2))"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.printed, c.expected);
}

TEST(QtPrintersTest, FailingComparisonsShowTheText) {
  const QString expected = QStringLiteral("我爱小丽");
  const QString actual = QStringLiteral("我爱小静");
  // EXPECT_NONFATAL_FAILURE swallows the inner failure and passes only if the failure's message
  // contains the given text. Each side of the comparison is checked separately.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(actual, expected), "Which is: \"我爱小静\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(actual, expected), "Which is: \"我爱小丽\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QRect(1, 2, 3, 4), QRect(1, 2, 3, 5)), "Which is: QRect(1,2 3x5)");
}

}  // namespace
}  // namespace testing_support
