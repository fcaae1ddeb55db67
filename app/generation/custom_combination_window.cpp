/*
 * Walks the user through a poem one line at a time. Each line's candidates load on this window's
 * own worker thread and arrive back on the window thread. The user confirms one, it is appended to
 * the result box, and the next line starts loading. A serial number drops the results of any load
 * that a newer one has replaced. After each finished load, a single-shot timer decides whether the
 * rhyme filter is relaxed and the same line loaded again. Dismissals of the demonstration picture
 * are counted in the settings file.
 */
#include "app/generation/custom_combination_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextCursor>
#include <QTimer>

#include "app/cards/card_window_opener.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/form_names.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/text_box.h"
#include "app/widgets/web_windows.h"
#include "archive/archive_store.h"
#include "core/settings_file.h"
#include "generation/candidate_file.h"
#include "generation/custom_combination_state.h"
#include "generation/rhyme.h"
#include "ui_custom_combination_window.h"

// Registers the pictures that the constructor loads into SharePicture and DemoPicture; it must run
// before those pixmaps are made.
static void InitCustomCombinationPictures() { Q_INIT_RESOURCE(custom_combination); }

namespace lunavex {

const QString CustomCombinationWindow::kDemoSettingKey = QStringLiteral("演示图片处理");

namespace {

// Delay between a finished load and the check that may relax the rhyme filter and reload.
constexpr int kCheckMilliseconds = 100;
// The demonstration shows until it has been dismissed this many times.
constexpr int kDemoDismissals = 5;

}  // namespace

CustomCombinationWindow::CustomCombinationWindow(CustomCombinationOpening opening)
    : ui_(std::make_unique<Ui::CustomCombinationWindow>()) {
  InitCustomCombinationPictures();
  ui_->setupUi(this);
  ApplyFormNames(this);
  MoveFocusOnTab(this);
  ui_->SharePicture->setPixmap(QPixmap(QStringLiteral(":/pictures/share_to.png")));
  ui_->DemoPicture->setPixmap(QPixmap(QStringLiteral(":/pictures/custom_demo.png")));
  // The pictures lie over the result group.
  ui_->SharePicture->raise();
  ui_->DemoPicture->raise();
  // A transparent child label placed on the demonstration picture; eventFilter treats a left press
  // on it as a dismissal.
  auto* closeSpot = new QLabel(ui_->DemoPicture);
  closeSpot->setObjectName(QStringLiteral("透明标签2"));
  closeSpot->setGeometry(528, 8, 24, 32);
  closeSpot->setAttribute(Qt::WA_TranslucentBackground);
  closeSpot->setCursor(Qt::PointingHandCursor);
  DemoCloseSpot = closeSpot;
  CandidateCheckTimer = new QTimer(this);
  CandidateCheckTimer->setObjectName(QStringLiteral("检测有无结果时钟"));
  // Single-shot: FinishCandidateLoad starts it, while a confirm or a new load stops it before it
  // fires.
  CandidateCheckTimer->setSingleShot(true);
  CandidateCheckTimer->setInterval(kCheckMilliseconds);

  AnchorControls();
  setWindowState(windowState() | Qt::WindowMaximized);
  CustomWindowCaption = windowTitle();
  FirstLineRhymeClass = 0;
  CurrentCustomLine = 1;
  ui_->RhymeOnlyCheck->setHidden(!opening.RhymeVisible);
  ui_->RhymeOnlyCheck->setChecked(opening.RhymeChecked);
  // The count only grows, so once it reaches 5 the picture is hidden at every later opening.
  if (ReadIntSetting(kDemoSettingKey, 0) >= kDemoDismissals) ui_->DemoPicture->hide();

  // The window chooses from its own copy: a generation started while it is
  // open may rewrite or delete the candidate files.
  candidates_ = TakeCandidateFiles(opening.DataFolder, opening.CandidateFileCount);
  // The lock is dropped only after the copy exists, so the files stay put while they are read.
  opening.FolderLock.reset();
  title_ = std::move(opening.Title);
  modeText_ = std::move(opening.ModeText);

  BindHandlers();
  StartCandidateLoad(CurrentCustomLine);
}

CustomCombinationWindow::~CustomCombinationWindow() { StopLoader(); }

void CustomCombinationWindow::AnchorControls() {
  // Heights follow the bottom edge; the buttons below the lists move with it.
  for (QWidget* control :
       std::initializer_list<QWidget*>{ui_->CandidateGroup, ui_->CandidateList, ui_->LinePrompt, ui_->ConfirmLineButton,
                                       ui_->ResultGroup, ui_->ResultBox, ui_->ReselectAllButton, ui_->CustomCardButton,
                                       ui_->RhymeOnlyCheck, ui_->CustomArchiveButton, ui_->ResultFrame}) {
    // The list and result controls grow with the window's height, while the others keep their
    // distance from the bottom edge.
    const bool stretches = control == ui_->CandidateGroup || control == ui_->CandidateList ||
                           control == ui_->ResultGroup || control == ui_->ResultBox || control == ui_->ResultFrame;
    if (stretches) {
      AnchorControl(control, anchors::kStretchDown);
    } else {
      AnchorControl(control, anchors::kMoveWithBottom);
    }
  }
}

void CustomCombinationWindow::BindHandlers() {
  connect(ui_->ConfirmLineButton, &QPushButton::clicked, this, &CustomCombinationWindow::ConfirmCandidateLine);
  connect(ui_->CandidateList, &QListWidget::itemDoubleClicked, this, [this] {
    // Acts only while no load runs.
    if (ui_->ConfirmLineButton->isEnabled()) ConfirmCandidateLine();
  });
  connect(ui_->ReselectAllButton, &QPushButton::clicked, this, &CustomCombinationWindow::OnReselectAllClicked);
  connect(ui_->CustomArchiveButton, &QPushButton::clicked, this, &CustomCombinationWindow::OnArchiveClicked);
  connect(ui_->CustomCardButton, &QPushButton::clicked, this, &CustomCombinationWindow::OnCardClicked);
  connect(CandidateCheckTimer, &QTimer::timeout, this, &CustomCombinationWindow::OnCandidateCheckTimer);
  ui_->SharePicture->installEventFilter(this);
  DemoCloseSpot->installEventFilter(this);
}

// Only left presses on the share picture or the close spot are consumed; every other event goes on
// unchanged.
bool CustomCombinationWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == ui_->SharePicture) {
      OnSharePressed();
      return true;
    }
    if (watched == DemoCloseSpot) {
      DismissDemoPicture();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CustomCombinationWindow::closeEvent(QCloseEvent* event) {
  // Only this window's own load: a generation may run meanwhile.
  CandidateCheckTimer->stop();
  StopLoader();
  event->accept();
}

// Does nothing when no worker runs; the reset lets later calls see that none is left.
void CustomCombinationWindow::StopLoader() {
  if (!loader_) return;
  StopWorkerThread(loader_);
  loader_.reset();
}

void CustomCombinationWindow::StartCandidateLoad(int line) {
  // One load at a time, and a pending check belongs to the load it followed.
  StopLoader();
  CandidateCheckTimer->stop();
  // Captured by the callback and compared in FinishCandidateLoad to tell this load from later
  // ones.
  const int serial = ++loadSerial_;

  setWindowTitle(CustomWindowCaption + QStringLiteral(" - 正在载入软件产生的藏头诗句..."));
  ui_->ConfirmLineButton->setEnabled(false);
  ui_->CandidateList->clear();
  shownStored_.clear();

  const CandidateLoadRequest request{line,
                                     CustomCombinationGlobals().RhymeFilterRelaxed == 0 &&
                                         !ui_->RhymeOnlyCheck->isHidden() && ui_->RhymeOnlyCheck->isChecked(),
                                     FirstLineRhymeClass};
  // The whole list comes over in one call; the window drops it when a newer
  // load began.
  ThreadRoutine routine =
      CandidateLoadThreadEntry(candidates_, request, [this, serial, line](QList<CandidateLine> lines) {
        // The callback runs on the loader thread, so the result is posted back before any widget
        // is touched.
        PostToWindowThread(
            this, [this, serial, line, lines = std::move(lines)] { FinishCandidateLoad(serial, line, lines); });
      });
  // If the thread cannot start, an empty result still re-enables the button and runs the check
  // with a count of 0.
  if (!StartThread(std::move(routine), &loader_, true)) FinishCandidateLoad(serial, line, {});
}

void CustomCombinationWindow::FinishCandidateLoad(int serial, int line, const QList<CandidateLine>& lines) {
  // Example: load 3 finishing after load 4 began has serial 3 against loadSerial_ 4, so it is
  // dropped and leaves the list alone.
  if (serial != loadSerial_) return;
  QStringList shown;
  shownStored_.clear();
  shown.reserve(lines.size());
  shownStored_.reserve(lines.size());
  for (const CandidateLine& candidate : lines) {
    shown << candidate.Shown;
    shownStored_ << candidate.Stored;
  }
  ui_->CandidateList->addItems(shown);
  ui_->ConfirmLineButton->setEnabled(true);
  ui_->LinePrompt->setText(QStringLiteral("请选择第") + QString::number(line) + QStringLiteral("行诗句"));
  setWindowTitle(CustomWindowCaption);
  // The check decides from this load's own count; a confirm or a new load
  // before it fires cancels it.
  lastLoadCount_ = static_cast<int>(lines.size());
  CandidateCheckTimer->start();
}

void CustomCombinationWindow::OnCandidateCheckTimer() {
  CandidateCheckTimer->stop();
  // When TakeRelaxationStep, given this count and the current relaxation level, returns true, the
  // same line loads again; StartCandidateLoad reads RhymeFilterRelaxed afresh.
  if (TakeRelaxationStep(lastLoadCount_, CustomCombinationGlobals().RhymeFilterRelaxed)) {
    StartCandidateLoad(CurrentCustomLine);
  }
}

void CustomCombinationWindow::DismissDemoPicture() {
  ui_->DemoPicture->hide();
  // Every call adds one, and ConfirmCandidateLine calls this too, so each confirmed line counts
  // toward the 5 as well.
  WriteIntSetting(kDemoSettingKey, ReadIntSetting(kDemoSettingKey, 0) + 1);
}

void CustomCombinationWindow::ConfirmCandidateLine() {
  DismissDemoPicture();
  const QList<QListWidgetItem*> selected = ui_->CandidateList->selectedItems();
  // Empty both when nothing is selected and when the selected item's text is empty.
  const QString chosen = selected.isEmpty() ? QString() : selected.first()->text();
  if (chosen.isEmpty()) {
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("请选择一个诗句"));
    ui_->CandidateList->setFocus();
    return;
  }
  if (CurrentCustomLine == 1) {
    // The class of the line as stored, as the candidates are tested.
    const int row = ui_->CandidateList->row(selected.first());
    // shownStored_ is filled in the same order as the list rows. value() yields an empty string
    // for a row outside it, and right(1) of that is empty too.
    FirstLineRhymeClass = GetRhymeClass(shownStored_.value(row).right(1));
  }
  QTextCursor end(ui_->ResultBox->document());
  end.movePosition(QTextCursor::End);
  // Always appended at the document's end, whatever edits or cursor position the user has in the
  // box.
  end.insertText(chosen + QLatin1Char('\n'));

  // A pending check belongs to the load just confirmed and must not trigger a reload now.
  CandidateCheckTimer->stop();
  if (CurrentCustomLine < candidates_->LineCount) {
    ++CurrentCustomLine;
    StartCandidateLoad(CurrentCustomLine);
    return;
  }
  ui_->ConfirmLineButton->setEnabled(false);
  ui_->LinePrompt->setText(QString());
  ui_->CandidateList->clear();
  shownStored_.clear();
}

void CustomCombinationWindow::OnReselectAllClicked() {
  // The question is asked only when there is text; answering no leaves the text and the current
  // line as they are.
  if (!ui_->ResultBox->toPlainText().isEmpty()) {
    if (!AskPlainQuestion(this, QMessageBox::Question, QStringLiteral("询问"),
                          QStringLiteral("是否清空已生成的内容?"))) {
      return;
    }
    ui_->ResultBox->clear();
  }
  CurrentCustomLine = 1;
  StartCandidateLoad(CurrentCustomLine);
}

void CustomCombinationWindow::OnArchiveClicked() {
  const QString text = ui_->ResultBox->toPlainText();
  // An empty result adds no record and shows no message.
  if (text.isEmpty()) return;
  // The button stays disabled until the record has been added and its message answered.
  ui_->CustomArchiveButton->setEnabled(false);
  // The title and mode the candidates were collected for.
  const ArchiveResult added = AddArchiveRecord(title_, ResultTextWithCrlf(text), modeText_);
  if (added) {
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("已加入自选诗词存档!"));
  } else {
    ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("提示"), added.ErrorText);
  }
  ui_->CustomArchiveButton->setEnabled(true);
}

void CustomCombinationWindow::OnCardClicked() {
  // The mode the candidates were collected with.
  OpenCardWindowOnPoem(parentWidget(), CardTextOfResult(ui_->ResultBox->toPlainText()), modeText_);
}

void CustomCombinationWindow::OnSharePressed() {
  const QString text = ui_->ResultBox->toPlainText();
  if (text.isEmpty()) {
    ShowPlainMessage(this, QMessageBox::Question, QStringLiteral("提示"),
                     QStringLiteral("请生成藏头诗后，再分享到微博！"));
    return;
  }
  // When TheWebWindows yields nothing, the press does nothing further.
  if (const WebWindows* web = TheWebWindows(this)) web->OpenSharePage(ShareTextOfResult(text), this);
}

}  // namespace lunavex
