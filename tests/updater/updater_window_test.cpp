// The updater's window: progress, then where the checked file lies or what
// went wrong.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "common/local_http_server.h"
#include "common/scratch.h"
#include "common/wait_for.h"
#include "test_ca.h"
#include "updater/updater_window.h"
#include "updater/verified_download.h"

namespace lunavex {
namespace {

using testing_support::HttpRoute;
using testing_support::LocalHttpServer;
using testing_support::WaitFor;

class UpdaterWindowTest : public testing_support::TestCaSuite {
 protected:
  // Builds a window for the given address that saves into the scratch folder, and adds the suite's
  // test CA to its download so the local HTTPS server is trusted. Then it shows and starts the
  // window.
  std::unique_ptr<UpdaterWindow> Open(const QString& address) {
    auto window = std::make_unique<UpdaterWindow>(
        UpdaterHandoff{QStringLiteral("Lunavex藏头诗生成器"), QStringLiteral("/opt/lunavex/"), address}, folder_);
    window->Download()->AddCaCertificates({TestCa()});
    window->show();
    window->Start();
    return window;
  }

  // The window counts as finished, whether it worked or not, when the close button shows this
  // caption; during the download it shows the other caption checked in the first test.
  static bool Done(const UpdaterWindow& window) { return window.CloseButton->text() == QStringLiteral("关闭"); }
};

TEST_F(UpdaterWindowTest, TellsWhereTheCheckedFileIs) {
  const QByteArray payload(200000, 'p');
  server_->SetRoute("/poem-10.01.tar.gz", HttpRoute{200, payload});
  // The digest route serves the payload's SHA-256 in hex, so the download passes the check and the
  // file is kept.
  server_->SetRoute("/poem-10.01.tar.gz.sha256",
                    HttpRoute{200, QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex()});
  auto window = Open(server_->BaseUrl() + "/poem-10.01.tar.gz");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Lunavex藏头诗生成器 - 软件升级"));
  EXPECT_EQ(window->CloseButton->text(), QStringLiteral("取消"));
  ASSERT_TRUE(WaitFor([&] { return Done(*window); }));
  const QString text = window->StatusLabel->text();
  // The status text names the kept file with the platform's native separators.
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder_ + "/poem-10.01.tar.gz"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("不会自动安装或运行"))) << text.toStdString();
  EXPECT_EQ(window->Progress->value(), window->Progress->maximum());
  EXPECT_TRUE(QFile::exists(folder_ + "/poem-10.01.tar.gz"));
}

TEST_F(UpdaterWindowTest, SaysWhatWentWrong) {
  LocalHttpServer plain;
  const struct {
    QString address;
    QString says;
  } cases[] = {
      {plain.BaseUrl() + "/poem.tar.gz", QStringLiteral("HTTPS")},
      {QString(), QStringLiteral("没有找到升级信息")},
      {server_->BaseUrl() + "/missing.tar.gz", QStringLiteral(".sha256")},
  };
  // Plain HTTP, an empty address and a file with no digest route each end with a status text
  // naming the cause, a hidden progress bar and nothing saved in the folder.
  for (const auto& c : cases) {
    auto window = Open(c.address);
    ASSERT_TRUE(WaitFor([&] { return Done(*window); }));
    EXPECT_TRUE(window->StatusLabel->text().contains(c.says)) << window->StatusLabel->text().toStdString();
    EXPECT_TRUE(window->Progress->isHidden());
  }
  EXPECT_TRUE(QDir(folder_).isEmpty());
}

TEST_F(UpdaterWindowTest, CaptionNamesTheTaskOnceWithoutASoftwareName) {
  // With an empty hand-off the caption is only the task name, without a software name in front.
  UpdaterWindow window(UpdaterHandoff{QString(), QString(), QString()}, folder_);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("软件升级"));
}

TEST_F(UpdaterWindowTest, ClosingDuringTheDownloadCancelsIt) {
  // The file route never answers, while the digest route gives 64 'a' characters, a well-formed
  // hex digest, so the download gets past the digest and then waits on the file.
  server_->SetRoute("/slow.bin", HttpRoute{200, "", "application/octet-stream", true});
  server_->SetRoute("/slow.bin.sha256", HttpRoute{200, QByteArray(64, 'a')});
  auto window = Open(server_->BaseUrl() + "/slow.bin");
  ASSERT_TRUE(WaitFor([&] { return server_->RequestCount("/slow.bin") == 1; }));
  EXPECT_TRUE(window->Download()->Running());
  // Clicking the button mid-download stops the download before click returns, hides the window and
  // leaves the folder empty.
  window->CloseButton->click();
  EXPECT_FALSE(window->Download()->Running());
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(QDir(folder_).isEmpty());
}

}  // namespace
}  // namespace lunavex
