#pragma once
// The updater's one window: what is fetched, a progress bar, and at the end
// where the checked file lies or what went wrong.
#include <QWidget>

#include "update/handoff.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace lunavex {

class VerifiedDownload;

class UpdaterWindow : public QWidget {
  Q_OBJECT

 public:
  // Downloads handoff.RemoteFile into targetFolder.
  UpdaterWindow(const UpdaterHandoff& handoff, const QString& targetFolder, QWidget* parent = nullptr);

  // Starts the download (or shows at once why there is none).
  void Start();

  VerifiedDownload* Download() const { return download_; }

  QLabel* StatusLabel = nullptr;
  QProgressBar* Progress = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnProgress(qint64 received, qint64 total);
  void OnFinished(bool ok, const QString& message);

  UpdaterHandoff handoff_;
  VerifiedDownload* download_ = nullptr;
};

}  // namespace lunavex
