// The update check of the main window: the start-up check's worker, its two
// timers, the menu item "软件升级" and the offer with its hand-off.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/main_window_update_host.h"
#include "app/widgets/caption.h"
#include "app/widgets/message_boxes.h"
#include "core/globals.h"
#include "platform/processes.h"
#include "update/check_outcome.h"
#include "update/handoff.h"

namespace lunavex {
namespace {

constexpr int kEndDelayMs = 1000;

const QString kResultTitle = QStringLiteral("检测结果");
const QString kOfferTitle = QStringLiteral("升级提示");

QString DefaultUpdaterProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/lunavex-updater"); }

}  // namespace

void MainWindow::BindUpdateHandlers() {
  updaterProgram_ = DefaultUpdaterProgram();
  connect(DelayNoticeTimer, &QTimer::timeout, this, &MainWindow::OnDelayNoticeTimer);
  connect(EndTimer, &QTimer::timeout, this, &MainWindow::OnEndTimer);
  connect(UpdateItem, &QAction::triggered, this, &MainWindow::OnUpdateItem);
}

void MainWindow::SetUpdaterProgram(const QString& path) { updaterProgram_ = path; }

// The handle is kept so that the shut-down can stop the check: a window
// that goes is never called by it afterwards.
void MainWindow::StartStartupCheck() {
  // A window shut down before its first frame was drawn checks nothing.
  if (shutDown_) return;
  const ProgramGlobals& globals = Globals();
  const StartupCheckInputs inputs{globals.ContentHostUrl, globals.SoftwareName, globals.VersionText, MakeCaptionText()};
  auto host = std::make_shared<MainWindowUpdateHost>(*this);
  StartThread(
      [host, inputs](WorkerThread& self) { RunStartupCheck(*host, inputs, [&self] { return self.StopRequested(); }); },
      &startupCheck_, true);
}

void MainWindow::StopStartupCheck() {
  if (startupCheck_) StopWorkerThread(std::exchange(startupCheck_, nullptr));
}

void MainWindow::OnDelayNoticeTimer() {
  DelayNoticeTimer->stop();
  SetStatusText(QStringLiteral("正在检测网上有无新版本,稍等..."));
}

// Ends the program (code 0) without the settings save of the shut-down.
void MainWindow::OnEndTimer() {
  EndTimer->stop();
  endingAfterHandOff_ = true;
  emit ProgramEnding();
}

void MainWindow::HideAndEndAfterHandOff() {
  hide();
  EndTimer->start(kEndDelayMs);
}

void MainWindow::OnUpdateItem() {
  const ProgramGlobals& globals = Globals();
  const UpdateCheckOutcome outcome = LastUpdateCheckOutcome();
  const UpdateOffer offer{outcome.LatestVersion, globals.VersionText, globals.SoftwareName, outcome.LatestDownloadUrl,
                          UpdateOfferKind::Menu};
  if (OfferUpdate(offer) == UpdateOfferResult::HandedOff) HideAndEndAfterHandOff();
}

UpdateOfferResult MainWindow::OfferUpdate(const UpdateOffer& offer) {
  const QString handoffPath = UpdaterHandoffPath();
  const bool manual = offer.Kind == UpdateOfferKind::Menu;
  const bool forced = offer.Kind == UpdateOfferKind::StartupForced;
  switch (DecideOfferStep(offer.LatestVersion, offer.CurrentVersion, manual, forced, LastUpdateCheckOutcome().State)) {
    case OfferStep::Nothing:
      return UpdateOfferResult::NotHandedOff;
    case OfferStep::TellUpToDate:
      ShowPlainMessage(this, QMessageBox::Information, kResultTitle, QStringLiteral("您的版本是最新的!"));
      return UpdateOfferResult::NotHandedOff;
    case OfferStep::TellCheckFailed:
      ShowPlainMessage(this, QMessageBox::Warning, kResultTitle,
                       QStringLiteral("启动时未能连接升级服务器,无法判断网上有无新版本。\n"
                                      "请检查网络连接,然后重新启动本软件再试。"));
      return UpdateOfferResult::NotHandedOff;
    case OfferStep::Ask:
    case OfferStep::HandOff:
      break;
  }

  showMinimized();
  if (!forced) {
    // Not owned by the minimised window: a window manager would hide an
    // owned box together with it.
    QMessageBox question(QMessageBox::NoIcon, kOfferTitle,
                         QStringLiteral("网上最新的版本号为:V%1\n您正使用的版本号为:V%2\n\n是否更新?")
                             .arg(offer.LatestVersion, offer.CurrentVersion),
                         QMessageBox::Yes | QMessageBox::No);
    question.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    question.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    question.setWindowIcon(windowIcon());
    question.setWindowModality(Qt::ApplicationModal);
    PreparePlainBox(question);  // the versions come from the server
    if (question.exec() != QMessageBox::Yes) {
      showNormal();
      return UpdateOfferResult::NotHandedOff;
    }
  }

  const UpdaterHandoff handoff{offer.SoftwareName, QCoreApplication::applicationDirPath() + u'/', offer.DownloadUrl};
  QString failure;
  if (!WriteUpdaterHandoff(handoffPath, handoff)) {
    failure = QStringLiteral("无法写入升级信息文件:\n%1").arg(QDir::toNativeSeparators(handoffPath));
  } else if (!processes::StartProgram(updaterProgram_)) {
    failure = QStringLiteral("无法启动升级程序:\n%1").arg(QDir::toNativeSeparators(updaterProgram_));
  }
  if (!failure.isEmpty()) {
    showNormal();
    ShowPlainMessage(this, QMessageBox::Warning, kOfferTitle,
                     failure + QStringLiteral("\n\n这次没有升级,软件继续运行。"));
    return UpdateOfferResult::NotHandedOff;
  }
  return UpdateOfferResult::HandedOff;
}

}  // namespace lunavex
