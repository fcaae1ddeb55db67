/*
 * Builds the updater window and connects it to one VerifiedDownload. Start either reports at once
 * that no address was handed over, or shows the address and starts the download. Progress signals
 * move the bar, and the download's Finished result turns the cancel button into a close button and
 * shows either the saved path or the reason for failure. Closing the window cancels a download
 * that is still running.
 */
#include "updater/updater_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "updater/verified_download.h"

namespace lunavex {

UpdaterWindow::UpdaterWindow(const UpdaterHandoff& handoff, const QString& targetFolder, QWidget* parent)
    : QWidget(parent), handoff_(handoff) {
  // Without a software name in the hand-off the caption is the task alone.
  const QString task = QStringLiteral("软件升级");
  setWindowTitle(handoff.WindowTitle.isEmpty() ? task : handoff.WindowTitle + QStringLiteral(" - ") + task);
  setMinimumWidth(460);

  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName(QStringLiteral("状态标签"));
  StatusLabel->setWordWrap(true);
  // It shows the hand-off's address and the server's answers as they are.
  StatusLabel->setTextFormat(Qt::PlainText);
  StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("进度条"));
  // A 0..0 range shows a busy bar until a size is known.
  Progress->setRange(0, 0);
  CloseButton = new QPushButton(QStringLiteral("取消"), this);
  CloseButton->setObjectName(QStringLiteral("关闭按钮"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StatusLabel);
  layout->addWidget(Progress);
  layout->addWidget(CloseButton, 0, Qt::AlignRight);

  download_ = new VerifiedDownload(handoff.RemoteFile, targetFolder, this);
  connect(download_, &VerifiedDownload::ProgressChanged, this, &UpdaterWindow::OnProgress);
  connect(download_, &VerifiedDownload::Finished, this, &UpdaterWindow::OnFinished);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void UpdaterWindow::Start() {
  // An empty address goes through the same finishing path as a failed download, so the window ends
  // the same way: the bar is hidden and the button reads close.
  if (handoff_.RemoteFile.isEmpty()) {
    OnFinished(false, QStringLiteral("没有找到升级信息（下载地址为空），无法下载新版本。"));
    return;
  }
  StatusLabel->setText(QStringLiteral("正在下载新版本：\n%1").arg(handoff_.RemoteFile));
  adjustSize();
  download_->Start();
}

void UpdaterWindow::OnProgress(qint64 received, qint64 total) {
  // Without a known total, for example no Content-Length, the bar goes back to busy.
  if (total <= 0) {
    Progress->setRange(0, 0);
    return;
  }
  Progress->setRange(0, 1000);
  // Scaled to thousandths in 64 bits before narrowing to int, so 512 of 2048 bytes gives 250.
  Progress->setValue(int(received * 1000 / total));
}

void UpdaterWindow::OnFinished(bool ok, const QString& message) {
  CloseButton->setText(QStringLiteral("关闭"));
  if (ok) {
    // A 0..1 range set to 1 shows a full bar even when the total was never known.
    Progress->setRange(0, 1);
    Progress->setValue(1);
    StatusLabel->setText(QStringLiteral("新版本已下载并通过SHA-256校验，保存在：\n%1\n\n"
                                        "升级程序不会自动安装或运行它，请您自行安装。")
                             .arg(QDir::toNativeSeparators(message)));
  } else {
    Progress->hide();
    StatusLabel->setText(QStringLiteral("升级失败：\n%1").arg(message));
  }
  // The window grows with the text, so that no line is cut off.
  adjustSize();
}

void UpdaterWindow::closeEvent(QCloseEvent* event) {
  // Closing while the download runs cancels it; the partial file goes.
  download_->Cancel();
  event->accept();
}

}  // namespace lunavex
