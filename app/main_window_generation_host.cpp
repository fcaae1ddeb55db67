/*
 * Carries each call a generation run makes into the main window over to the window thread. Reads
 * go through Read, which waits on CallOnWindowThread and hands back its optional, empty when no
 * answer came. Writes go through Post, which queues a lambda and returns without waiting. Every
 * lambda holds a pointer to the window and copies of the call's arguments, so nothing it uses
 * belongs to the worker's stack.
 */
#include "app/main_window_generation_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/caption.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/text_box.h"
#include "platform/threads.h"
#include "ui_main_window.h"

namespace lunavex {

template <typename T>
std::optional<T> MainWindowGenerationHost::Read(std::function<T(MainWindow&)> read) {
  // The lambda holds the window's address, not the reference member, so it can be copied and
  // carried to the other thread.
  MainWindow* window = &window_;
  return CallOnWindowThread<T>(window, nullptr, [window, read = std::move(read)] { return read(*window); });
}

void MainWindowGenerationHost::Post(std::function<void(MainWindow&)> write) {
  MainWindow* window = &window_;
  PostToWindowThread(window, [window, write = std::move(write)] { write(*window); });
}

std::optional<QString> MainWindowGenerationHost::ReadTitleText() {
  return Read<QString>([](MainWindow& w) { return w.ui_->TitleBox->text(); });
}

void MainWindowGenerationHost::WriteTitleText(const QString& text) {
  Post([text](MainWindow& w) { SetTextBoxText(w.ui_->TitleBox, text); });
}

std::optional<QString> MainWindowGenerationHost::ReadModeText() {
  return Read<QString>([](MainWindow& w) { return w.ui_->ModeCombo->currentText(); });
}

std::optional<bool> MainWindowGenerationHost::FiveCharChecked() {
  return Read<bool>([](MainWindow& w) { return w.ui_->FiveCharRadio->isChecked(); });
}

std::optional<bool> MainWindowGenerationHost::HomophoneChecked() {
  return Read<bool>([](MainWindow& w) { return w.ui_->HomophoneCheck->isChecked(); });
}

std::optional<bool> MainWindowGenerationHost::RhymeChecked() {
  return Read<bool>([](MainWindow& w) { return w.ui_->RhymeCheck->isChecked(); });
}

void MainWindowGenerationHost::SetRhymeVisible(bool visible) {
  Post([visible](MainWindow& w) { w.ui_->RhymeCheck->setVisible(visible); });
}

void MainWindowGenerationHost::SetRhymeChecked(bool checked) {
  Post([checked](MainWindow& w) { w.ui_->RhymeCheck->setChecked(checked); });
}

void MainWindowGenerationHost::ClearPoemList() {
  Post([](MainWindow& w) { w.ui_->PoemList->Clear(); });
}

// One insertion per batch: the list draws only the rows on screen.
void MainWindowGenerationHost::AppendPoemRows(const QList<SmartRandomRow>& rows) {
  // The rows are copied into the lambda, because the caller's list may be gone before the window
  // thread runs the post.
  Post([rows](MainWindow& w) { w.ui_->PoemList->AppendRows(rows); });
}

void MainWindowGenerationHost::ShowRunBanner(bool visible) {
  Post([visible](MainWindow& w) {
    // The picture is set before the label is shown; SetBannerPicture skips the smooth rescale when
    // this picture already shows at the label's size.
    if (visible) MainWindow::SetBannerPicture(w.ui_->RunBanner, w.SmartRandomBanner);
    w.ui_->RunBanner->setVisible(visible);
  });
}

void MainWindowGenerationHost::ShowCustomRunBanner(bool visible) {
  Post([visible](MainWindow& w) {
    if (visible) MainWindow::SetBannerPicture(w.ui_->RunBanner, w.CustomCombinationBanner);
    w.ui_->RunBanner->setVisible(visible);
  });
}

// One call, so that no click comes between the enabled button and the
// hand-over of the run's candidates.
void MainWindowGenerationHost::EndCustomCombinationRun(const CustomCombinationState& run) {
  // The run's state is copied into CustomCombinationGlobals before the timer starts, because
  // OpenCustomCombinationWindow reads it from there once the timer fires about 100 ms later. It
  // then moves the folder lock out.
  Post([run](MainWindow& w) {
    w.ui_->GenerateProgress->setVisible(false);
    w.ui_->GenerateButton->setEnabled(true);
    // An empty status drops whatever ShowCaptionStatus last put into the caption.
    w.setWindowTitle(CaptionWithStatus(QString()));
    w.ui_->RunBanner->setVisible(false);
    CustomCombinationState& state = CustomCombinationGlobals();
    state.CandidateFileCount = run.CandidateFileCount;
    state.Title = run.Title;
    state.ModeText = run.ModeText;
    state.FolderLock = run.FolderLock;
    // The timer starts last, so that the state is complete before OnGenerateClicked or the timeout
    // can open the window from it.
    w.LoadCustomWindowTimer->start(kLoadCustomWindowMilliseconds);
  });
}

// The bar repaints itself at once on every visible step; with updates off it
// is painted with the next paint of the window instead, so a flood of steps
// costs one paint.
void MainWindowGenerationHost::SetProgressValue(int value) {
  Post([value](MainWindow& w) {
    w.ui_->GenerateProgress->setUpdatesEnabled(false);
    w.ui_->GenerateProgress->setValue(value);
    w.ui_->GenerateProgress->setUpdatesEnabled(true);
  });
}

void MainWindowGenerationHost::SetProgressVisible(bool visible) {
  Post([visible](MainWindow& w) { w.ui_->GenerateProgress->setVisible(visible); });
}

void MainWindowGenerationHost::ShowCaptionStatus(const QString& status) {
  Post([status](MainWindow& w) { w.setWindowTitle(CaptionWithStatus(status)); });
}

void MainWindowGenerationHost::EnableGenerateButton() {
  Post([](MainWindow& w) { w.ui_->GenerateButton->setEnabled(true); });
}

void MainWindowGenerationHost::ShowNotice(const QString& text) {
  // The notice uses the question icon. Because it is posted, the worker does not wait for the box
  // to be answered.
  Post([text](MainWindow& w) { OpenPlainMessage(&w, QMessageBox::Question, QStringLiteral("提示"), text); });
}

}  // namespace lunavex
