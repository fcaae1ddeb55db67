// The main window's update check: the start-up check against a local
// content host, the question, the hand-off and the menu item "软件升级".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/main_settings.h"
#include "app/main_window.h"
#include "app/main_window_status_bar.h"
#include "common/local_http_server.h"
#include "common/modal_answers.h"
#include "common/scratch.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "main_window_access.h"
#include "main_window_fixture.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "ui_main_window.h"
#include "update/check_outcome.h"
#include "update/handoff.h"

namespace lunavex {
namespace {

using testing_support::FreshSettings;
using testing_support::HttpRoute;
using testing_support::LocalHttpServer;
using testing_support::MessageShownBy;
using testing_support::RunEventsFor;
using testing_support::SeenBox;
using testing_support::WaitFor;

const QString kUrl = QStringLiteral("https://dl.lunavex.example/poem-10.01.tar.gz");

QByteArray VersionFile(const QString& latest, const QString& forced = QString()) {
  return gbk::Encode(
      QStringLiteral("[Lunavex藏头诗生成器]\r\n最新版本号=%1\r\n最新版下载地址=%2\r\n强制升级的版本号=%3\r\n")
          .arg(latest, kUrl, forced));
}

struct SeenQuestion {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  bool windowMinimised = false;
  Qt::TextFormat format = Qt::AutoText;
};

// Watches for the next message box, records it with the main window's state
// at that moment and answers it with button.
class BoxAnswerer {
 public:
  BoxAnswerer(MainWindow& window, testing_support::Answer answer)
      : watch_([this, &window, answer](QWidget* modal) {
          auto* message = qobject_cast<QMessageBox*>(modal);
          if (!message) return false;
          const bool minimised = window.isMinimized();
          const Qt::TextFormat format = message->textFormat();
          const testing_support::SeenBox box = testing_support::AnswerModal(modal, answer);
          seen = {true, box.title, box.text, box.icon, box.buttons, minimised, format};
          return true;
        }) {}
  SeenQuestion seen;

 private:
  testing_support::ModalWatch watch_;
};

class UpdateCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    StoreUpdateCheckOutcome({});
    QFile::remove(UpdaterHandoffPath());
    updater_ = folder_ + "/updater.sh";
    marker_ = folder_ + "/updater-started";
    QFile script(updater_);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"args:$#\" > '" + marker_.toUtf8() + "'\n");
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
  }
  void TearDown() override { QFile::remove(UpdaterHandoffPath()); }

  // A window whose start-up check asks the local server.
  std::unique_ptr<MainWindow> StartWindow(const QString& contentHost) {
    FreshSettings({{QStringLiteral("ContentHostUrl"), contentHost}});
    auto window = std::make_unique<MainWindow>();
    window->SetUpdaterProgram(updater_);
    window->show();
    return window;
  }

  static bool CheckStored() { return LastUpdateCheckOutcome().State != UpdateCheckState::NotRun; }
  static bool OfferMade() { return LastUpdateCheckOutcome().OfferMade; }

  // The check has stored its outcome and the window has run every call the
  // check posted before that.
  static bool CheckSettled() {
    if (!WaitFor(CheckStored)) return false;
    QCoreApplication::processEvents();
    return true;
  }

  bool UpdaterStarted() {
    return WaitFor([this] { return QFile::exists(marker_); });
  }

  LocalHttpServer server_;
  QString folder_ = testing_support::NewScratchFolder("update");
  QString updater_;
  QString marker_;
};

TEST_F(UpdateCheckTest, NewerVersionIsAskedForAndNoRestoresTheWindow) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01")});
  auto window = StartWindow(server_.BaseUrl());
  BoxAnswerer answerer(*window, testing_support::Answer::No);
  ASSERT_TRUE(WaitFor([&] { return answerer.seen.shown; }));
  EXPECT_EQ(answerer.seen.title, QStringLiteral("升级提示"));
  EXPECT_EQ(answerer.seen.text, QStringLiteral("网上最新的版本号为:V10.01\n您正使用的版本号为:V10.0\n\n是否更新?"));
  EXPECT_EQ(answerer.seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(answerer.seen.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(answerer.seen.windowMinimised);
  QCoreApplication::processEvents();
  EXPECT_FALSE(window->isMinimized());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(Controls(*window).EndTimer->isActive());
  EXPECT_FALSE(QFile::exists(UpdaterHandoffPath()));
  EXPECT_FALSE(QFile::exists(marker_));
  // The busy notice has come and gone: caption set, button back, status empty.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
  EXPECT_TRUE(Form(*window).GenerateButton->isEnabled());
  EXPECT_EQ(Form(*window).MainStatusBar->PartText(1), QString());
  EXPECT_FALSE(Controls(*window).DelayNoticeTimer->isActive());
  EXPECT_EQ(server_.RequestCount("/ver/poem.txt"), 1);
}

// The version file's texts are shown as they are, never as a page.
TEST_F(UpdateCheckTest, TheQuestionShowsTheServersTextAsPlainText) {
  const QString latest = QStringLiteral("10.01<h1 style='color:red'>大</h1><img src='file:///etc/x.png'>");
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile(latest)});
  auto window = StartWindow(server_.BaseUrl());
  BoxAnswerer answerer(*window, testing_support::Answer::No);
  ASSERT_TRUE(WaitFor([&] { return answerer.seen.shown; }));
  EXPECT_EQ(answerer.seen.text,
            QStringLiteral("网上最新的版本号为:V%1\n您正使用的版本号为:V10.0\n\n是否更新?").arg(latest));
  EXPECT_EQ(answerer.seen.format, Qt::PlainText);
}

TEST_F(UpdateCheckTest, YesFromTheMenuHandsOffAndTheTimerEndsWithoutSaving) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01")});
  auto window = StartWindow(server_.BaseUrl());
  {
    BoxAnswerer atStart(*window, testing_support::Answer::No);
    ASSERT_TRUE(WaitFor([&] { return atStart.seen.shown; }));
  }
  // The menu offers the same version again, from what the start-up check stored.
  BoxAnswerer fromMenu(*window, testing_support::Answer::Yes);
  Controls(*window).UpdateItem->trigger();
  ASSERT_TRUE(fromMenu.seen.shown);
  EXPECT_EQ(fromMenu.seen.title, QStringLiteral("升级提示"));
  EXPECT_EQ(server_.RequestCount("/ver/poem.txt"), 1);
  // Looked at before any event runs: the updater may take longer than the
  // timer's second to start on a busy machine.
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(Controls(*window).EndTimer->isActive());
  EXPECT_EQ(Controls(*window).EndTimer->interval(), 1000);
  Controls(*window).EndTimer->stop();  // started again below, once the updater has been seen
  ASSERT_TRUE(UpdaterStarted());
  const UpdaterHandoff handoff = ReadUpdaterHandoff(UpdaterHandoffPath());
  EXPECT_EQ(handoff.WindowTitle, QStringLiteral("Lunavex藏头诗生成器"));
  EXPECT_EQ(handoff.SaveFolder, QCoreApplication::applicationDirPath() + "/");
  EXPECT_EQ(handoff.RemoteFile, kUrl);
  // The script may have made the file and not yet written its line: read
  // afresh until the line is there.
  QByteArray args;
  ASSERT_TRUE(WaitFor(
      [&] {
        QFile marker(marker_);
        if (marker.open(QIODevice::ReadOnly)) args = marker.readAll().trimmed();
        return !args.isEmpty();
      },
      10000));
  EXPECT_EQ(args, "args:0");

  // "结束时钟" ends the program; the shut-down then writes no settings.
  Form(*window).TitleBox->setText(QStringLiteral("改过的标题"));
  bool ending = false;
  QObject::connect(window.get(), &MainWindow::ProgramEnding, [&ending] { ending = true; });
  Controls(*window).EndTimer->start(0);
  ASSERT_TRUE(WaitFor([&] { return ending; }));
  EXPECT_FALSE(Controls(*window).EndTimer->isActive());
  window.reset();
  EXPECT_NE(ReadSetting(kTitleKey, QString()), QStringLiteral("改过的标题"));
}

TEST_F(UpdateCheckTest, ForcedVersionHandsOffWithoutAQuestion) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01", "/9.0/10.0/")});
  // The hand-off section goes beside the settings section of the same file.
  ASSERT_TRUE(ini::WriteProfileString(UpdaterHandoffPath(), QStringLiteral("Lunavex藏头诗生成器"), "k", "v"));
  auto window = StartWindow(server_.BaseUrl());
  BoxAnswerer none(*window, testing_support::Answer::No);
  // On a busy machine the end timer's second may run out before this looks:
  // its start shows in the running timer or in the end it brought.
  bool ending = false;
  QObject::connect(window.get(), &MainWindow::ProgramEnding, [&ending] { ending = true; });
  ASSERT_TRUE(WaitFor([&] { return Controls(*window).EndTimer->isActive() || ending; }));
  Controls(*window).EndTimer->stop();
  ASSERT_TRUE(UpdaterStarted());
  EXPECT_FALSE(none.seen.shown);
  EXPECT_FALSE(window->isVisible());
  QFile file(UpdaterHandoffPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(),
            gbk::Encode(QStringLiteral("[Lunavex藏头诗生成器]\r\nk=v\r\n[软件升级]\r\n"
                                       "窗口标题=Lunavex藏头诗生成器\r\n文件保存=%1/\r\n远程文件=%2\r\n")
                            .arg(QCoreApplication::applicationDirPath(), kUrl)));
  Controls(*window).EndTimer->stop();
}

TEST_F(UpdateCheckTest, ForcedListWithoutSlashesOrNotNewerDoesNotForce) {
  for (const auto& [latest, forced] :
       {std::pair<QString, QString>{"10.01", "10.0"}, {"10.01", "/10/"}, {"10.0", "/10.0/"}}) {
    StoreUpdateCheckOutcome({});
    server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile(latest, forced)});
    auto window = StartWindow(server_.BaseUrl());
    BoxAnswerer answerer(*window, testing_support::Answer::No);
    ASSERT_TRUE(CheckSettled());
    // A question comes before the check's offer counts as made.
    ASSERT_TRUE(WaitFor([&] { return answerer.seen.shown || OfferMade(); })) << forced.toStdString();
    ASSERT_TRUE(WaitFor(OfferMade)) << forced.toStdString();
    EXPECT_EQ(answerer.seen.shown, latest == "10.01") << forced.toStdString();
    EXPECT_FALSE(QFile::exists(UpdaterHandoffPath())) << forced.toStdString();
    EXPECT_TRUE(window->isVisible());
  }
}

TEST_F(UpdateCheckTest, MenuCheckTellsUpToDateForNoNewerVersion) {
  for (const char* latest : {"10.0", "9.5", "10.00", "V10.5"}) {
    StoreUpdateCheckOutcome({});
    server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile(QString::fromUtf8(latest))});
    auto window = StartWindow(server_.BaseUrl());
    BoxAnswerer atStart(*window, testing_support::Answer::No);
    ASSERT_TRUE(CheckSettled());
    ASSERT_TRUE(WaitFor(OfferMade)) << latest;
    EXPECT_FALSE(atStart.seen.shown) << latest;
    const SeenBox shown = MessageShownBy([&] { Controls(*window).UpdateItem->trigger(); });
    EXPECT_EQ(shown.title, QStringLiteral("检测结果")) << latest;
    EXPECT_EQ(shown.text, QStringLiteral("您的版本是最新的!")) << latest;
    EXPECT_EQ(shown.icon, QMessageBox::Information) << latest;
  }
}

// The check's network set-up would hold up the first frame: it starts once
// the window has been drawn, and a window never shown never checks.
TEST_F(UpdateCheckTest, TheStartUpCheckWaitsForTheFirstFrame) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, "", "text/plain", true});  // never answers
  FreshSettings({{QStringLiteral("ContentHostUrl"), server_.BaseUrl()}});
  auto window = std::make_unique<MainWindow>();
  window->SetUpdaterProgram(updater_);
  RunEventsFor(300);
  EXPECT_EQ(server_.RequestCount("/ver/poem.txt"), 0);
  window->show();
  EXPECT_TRUE(WaitFor([&] { return server_.RequestCount("/ver/poem.txt") == 1; }));
}

TEST_F(UpdateCheckTest, MenuCheckBeforeTheStartUpCheckStoredAnything) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, "", "text/plain", true});  // never answers
  auto window = StartWindow(server_.BaseUrl());
  ASSERT_TRUE(WaitFor([&] { return server_.RequestCount("/ver/poem.txt") == 1; }));
  const SeenBox shown = MessageShownBy([&] { Controls(*window).UpdateItem->trigger(); });
  EXPECT_EQ(shown.text, QStringLiteral("您的版本是最新的!"));
  // Closing the window stops the check that still waits.
  window.reset();
  EXPECT_FALSE(CheckStored());
}

TEST_F(UpdateCheckTest, ErrorPageSaysNothingAtStart) {
  auto window = StartWindow(server_.BaseUrl());  // no route: a 404 page
  BoxAnswerer atStart(*window, testing_support::Answer::No);
  ASSERT_TRUE(WaitFor(OfferMade));
  EXPECT_FALSE(atStart.seen.shown);
  EXPECT_EQ(MessageShownBy([&] { Controls(*window).UpdateItem->trigger(); }).text, QStringLiteral("您的版本是最新的!"));
}

TEST_F(UpdateCheckTest, UnreachableHostIsToldApartFromUpToDate) {
  QString closed;
  {
    LocalHttpServer gone;
    closed = gone.BaseUrl();
  }
  auto window = StartWindow(closed);
  ASSERT_TRUE(CheckSettled());
  EXPECT_EQ(LastUpdateCheckOutcome().State, UpdateCheckState::Unreachable);
  const SeenBox shown = MessageShownBy([&] { Controls(*window).UpdateItem->trigger(); });
  EXPECT_EQ(shown.title, QStringLiteral("检测结果"));
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_TRUE(shown.text.contains(QStringLiteral("未能连接升级服务器"))) << shown.text.toStdString();
}

TEST_F(UpdateCheckTest, FailedHandOffIsReportedAndTheProgramGoesOn) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("10.01", "/10.0/")});
  for (const bool unwritable : {true, false}) {
    StoreUpdateCheckOutcome({});
    QFile::remove(UpdaterHandoffPath());
    QDir(UpdaterHandoffPath()).removeRecursively();
    if (unwritable) {
      ASSERT_TRUE(QDir().mkpath(UpdaterHandoffPath()));  // a folder in the file's place
    }
    auto window = StartWindow(server_.BaseUrl());
    if (!unwritable) window->SetUpdaterProgram(folder_ + "/<b>no-such-updater");  // shown as it is
    BoxAnswerer answerer(*window, testing_support::Answer::Ok);
    ASSERT_TRUE(WaitFor([&] { return answerer.seen.shown; }));
    EXPECT_EQ(answerer.seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(answerer.seen.text.contains(unwritable ? QStringLiteral("无法写入升级信息文件")
                                                       : QStringLiteral("无法启动升级程序")))
        << answerer.seen.text.toStdString();
    EXPECT_EQ(answerer.seen.format, Qt::PlainText);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(Controls(*window).EndTimer->isActive());
  }
  QDir(UpdaterHandoffPath()).removeRecursively();
  EXPECT_FALSE(QFile::exists(marker_));
}

TEST_F(UpdateCheckTest, DelayedNoticeShowsTheBusyText) {
  server_.SetRoute("/ver/poem.txt", HttpRoute{200, VersionFile("9.0")});
  auto window = StartWindow(server_.BaseUrl());
  ASSERT_TRUE(CheckSettled());
  Controls(*window).DelayNoticeTimer->start(1);
  ASSERT_TRUE(WaitFor([&] { return !Controls(*window).DelayNoticeTimer->isActive(); }));
  EXPECT_EQ(Form(*window).MainStatusBar->PartText(1), QStringLiteral("正在检测网上有无新版本,稍等..."));
}

}  // namespace
}  // namespace lunavex
