// Handlers of the main window's controls: generating, the result list and
// the option controls.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/cards/card_window_opener.h"
#include "app/generation/custom_combination_window.h"
#include "app/main_window.h"
#include "app/main_window_generation_host.h"
#include "app/poem_list_view.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/web_windows.h"
#include "app/widgets/window_opener.h"
#include "core/databases.h"
#include "core/globals.h"
#include "generation/custom_combination.h"
#include "generation/custom_combination_state.h"
#include "generation/smart_random.h"
#include "generation/title_clean.h"
#include "platform/threads.h"
#include "ui_main_window.h"

namespace lunavex {
namespace {

const QString kEmptyTitlePrompt =
    QStringLiteral("请输入藏头标题,比如‘我爱小丽’、‘张小静我爱你’、‘王涛生日快乐’等等，字数不限");
const QString kCustomWindowOpenPrompt =
    QStringLiteral("自选组合窗口仍在使用中，请先关闭该窗口，再生成新的自选组合藏头诗。");

// The column of PoemList that holds the poem.
constexpr int kPoemColumn = 1;
// The other three columns take this much of the list's width.
constexpr int kOtherColumnsWidth = 280;

// A poem of PoemList has each line followed by one blank; handed on, each
// blank becomes CRLF.
QString PoemLinesText(const QString& poem) {
  QString text = poem;
  return text.replace(QLatin1Char(' '), QStringLiteral("\r\n"));
}

}  // namespace

void MainWindow::BindHandlers() {
  generationHost_ = std::make_unique<MainWindowGenerationHost>(*this);

  connect(ui_->GenerateButton, &QPushButton::clicked, this, &MainWindow::OnGenerateClicked);
  connect(LoadCustomWindowTimer, &QTimer::timeout, this, &MainWindow::OpenCustomCombinationWindow);
  connect(ui_->PoemList, &QAbstractItemView::doubleClicked, this, [this] { OpenCardFromResult(); });
  connect(ui_->PoemList, &QWidget::customContextMenuRequested, this, &MainWindow::OnPoemListMenuRequested);
  connect(CopyPoemItem, &QAction::triggered, this, &MainWindow::CopyResultPoem);
  connect(MakeCardItem, &QAction::triggered, this, &MainWindow::OpenCardFromResult);
  connect(ShareItem, &QAction::triggered, this, &MainWindow::ShareResultPoem);
  // Column "诗句" follows the list's width once the anchoring has resized it.
  ui_->PoemList->installEventFilter(this);

  connect(ui_->SmartRandomRadio, &QRadioButton::clicked, this, [this] { OnModeRadioClicked(SmartRandomBanner); });
  connect(ui_->CustomCombinationRadio, &QRadioButton::clicked, this,
          [this] { OnModeRadioClicked(CustomCombinationBanner); });
  connect(ui_->FiveCharRadio, &QRadioButton::clicked, this, &MainWindow::OnKindRadioClicked);
  connect(ui_->SevenCharRadio, &QRadioButton::clicked, this, &MainWindow::OnKindRadioClicked);
  connect(ui_->ModeCombo, &QComboBox::activated, this, &MainWindow::OnModeSelected);
  connect(ui_->TitleBox, &QLineEdit::textEdited, this, &MainWindow::UpdateRhymeOption);
  for (QCheckBox* box : {ui_->RhymeCheck, ui_->HomophoneCheck}) {
    connect(box, &QCheckBox::clicked, this, [this] { ui_->TitleBox->setFocus(); });
  }
  BindUpdateHandlers();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->PoemList && event->type() == QEvent::Resize) OnPoemListResized();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::OnGenerateClicked() {
  // A custom-combination window about to open takes its candidate files
  // before a new run can write files of the same names.
  if (LoadCustomWindowTimer->isActive()) OpenCustomCombinationWindow();
  // A title that cleaning would empty is no title either.
  if (CleanGenerationTitle(ui_->TitleBox->text()).isEmpty()) {
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"), kEmptyTitlePrompt);
    ui_->TitleBox->setFocus();
    return;
  }
  // The open window still chooses from its run's candidates.
  if (!ui_->SmartRandomRadio->isChecked() && FindOpenWindow<CustomCombinationWindow>()) {
    ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"), kCustomWindowOpenPrompt);
    return;
  }
  ui_->GenerateButton->setEnabled(false);
  if (ui_->SmartRandomRadio->isChecked()) {
    ui_->ModeBanner->hide();
    ui_->InfoPanel->hide();
    // The worker's first read of the window waits for this handler to
    // return, so the slot holds this run before the run can replace it.
    WorkerHandle handle;
    if (!StartThread(SmartRandomThreadEntry(*generationHost_, PoemDatabase(), Globals().DataFolder), &handle, true)) {
      ui_->GenerateButton->setEnabled(true);
      return;
    }
    SetWorkerThreadHandle(std::move(handle));
  } else {
    ui_->InfoPanel->show();
    SetBannerPicture(ui_->ModeBanner, CustomCombinationBanner);
    ui_->ModeBanner->show();
    WorkerHandle handle;
    if (!StartThread(CustomCombinationThreadEntry(*generationHost_, PoemDatabase(), Globals().DataFolder), &handle,
                     true)) {
      ui_->GenerateButton->setEnabled(true);
      return;
    }
    SetWorkerThreadHandle(std::move(handle));
  }
}

void MainWindow::OpenCustomCombinationWindow() {
  LoadCustomWindowTimer->stop();
  // The window takes the run's folder lock over and lets it go once it has
  // taken the candidate files.
  CustomCombinationState& run = CustomCombinationGlobals();
  OpenWindow<CustomCombinationWindow>(
      this, false,
      CustomCombinationOpening{!ui_->RhymeCheck->isHidden(), ui_->RhymeCheck->isChecked(), Globals().DataFolder,
                               run.CandidateFileCount, run.Title, run.ModeText, std::move(run.FolderLock)});
}

const SmartRandomRow* MainWindow::CurrentPoemRow() const {
  const int row = ui_->PoemList->SelectedRow();
  return row < 0 ? nullptr : &ui_->PoemList->Row(row);
}

void MainWindow::OnPoemListMenuRequested(const QPoint& position) {
  if (CurrentPoemRow() == nullptr) return;
  PoemListMenu->popup(ui_->PoemList->viewport()->mapToGlobal(position));
}

void MainWindow::OnPoemListResized() {
  ui_->PoemList->setColumnWidth(kPoemColumn, ui_->PoemList->width() - kOtherColumnsWidth);
}

void MainWindow::OnModeRadioClicked(const QPixmap& banner) {
  if (!ui_->InfoPanel->isHidden()) SetBannerPicture(ui_->ModeBanner, banner);
}

void MainWindow::OnKindRadioClicked() {
  FillAcrosticModeList();
  UpdateRhymeOption();
}

// The poem with the current mode; without a poem no window opens.
void MainWindow::OpenCardFromResult() {
  const SmartRandomRow* row = CurrentPoemRow();
  OpenCardWindowOnPoem(this, PoemLinesText(row ? row->Poem : QString()), ui_->ModeCombo->currentText());
}

void MainWindow::ShareResultPoem() {
  const SmartRandomRow* row = CurrentPoemRow();
  const QString poem = row ? row->Poem : QString();
  if (poem.isEmpty()) return;
  if (const WebWindows* web = TheWebWindows(this)) web->OpenSharePage(poem, this);
}

void MainWindow::CopyResultPoem() {
  const SmartRandomRow* row = CurrentPoemRow();
  if (row == nullptr) return;
  QApplication::clipboard()->setText(PoemLinesText(row->Poem));
}

}  // namespace lunavex
