#pragma once
// The custom-combination window (自选组合模式): the user picks one candidate
// line per title character; the chosen lines collect in an editable result
// box, from which the poem goes to the archive, a card or the share page.
#include <QString>
#include <QWidget>

#include <memory>

#include "generation/candidate_load.h"
#include "platform/threads.h"

class QTimer;

namespace Ui {
class CustomCombinationWindow;
}

namespace lunavex {

class CandidateFolderLock;

// What the window takes over when it opens: the main window's rhyme option
// and the run it chooses for.
struct CustomCombinationOpening {
  bool RhymeVisible = false;  // RhymeCheck's visibility on the main window
  bool RhymeChecked = false;
  QString DataFolder;          // ends in "/": where the run left its candidate files
  int CandidateFileCount = 0;  // the run's lines, one candidate file each
  // The cleaned title and the mode text the candidates were collected for.
  QString Title;
  QString ModeText;
  // Keeps the candidate files for the window until it has taken them.
  std::shared_ptr<CandidateFolderLock> FolderLock;
};

class CustomCombinationWindow : public QWidget {
  Q_OBJECT

 public:
  // The created handler: reads the run's candidate files into memory
  // (deleting them), lets the run's folder lock go and starts loading line 1.
  explicit CustomCombinationWindow(CustomCombinationOpening opening);
  ~CustomCombinationWindow() override;

  // The settings key counting dismissals of the demonstration picture.
  static const QString kDemoSettingKey;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class CustomCombinationWindowTest;

  void AnchorControls();
  void BindHandlers();

  // Starts LoadCandidateLines for line on this window's own loader, after
  // stopping a load that still runs.
  void StartCandidateLoad(int line);
  // The end of a load, on the window thread; serial names the load.
  void FinishCandidateLoad(int serial, int line, const QList<CandidateLine>& lines);
  void OnCandidateCheckTimer();
  void StopLoader();

  void DismissDemoPicture();
  void ConfirmCandidateLine();
  void OnReselectAllClicked();
  void OnArchiveClicked();
  void OnCardClicked();
  void OnSharePressed();

  std::unique_ptr<Ui::CustomCombinationWindow> ui_;
  QWidget* DemoCloseSpot = nullptr;       // "透明标签2", over the picture's cross
  QTimer* CandidateCheckTimer = nullptr;  // "检测有无结果时钟"

  // The run this window chooses for: its candidates, title and mode.
  std::shared_ptr<const CandidateSet> candidates_;
  QString title_;
  QString modeText_;

  int CurrentCustomLine = 1;
  int FirstLineRhymeClass = 0;
  QString CustomWindowCaption;

  WorkerHandle loader_;      // this window's CandidateLoadThread
  int loadSerial_ = 0;       // the latest load; results of older ones are dropped
  int lastLoadCount_ = 0;    // items of the latest finished load
  QStringList shownStored_;  // the listed candidates as stored, by row
};

}  // namespace lunavex
