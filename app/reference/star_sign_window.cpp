#include "app/reference/star_sign_window.h"

#include <QCloseEvent>

#include "app/widgets/form_names.h"
#include "app/widgets/window_opener.h"
#include "core/globals.h"
#include "core/settings_file.h"
#include "reference/horoscope_pages.h"
#include "ui_star_sign_window.h"

namespace lunavex {
namespace {

const QString kSelectionKey = QStringLiteral("选择星座编号");

}  // namespace

StarSignWindow::StarSignWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::StarSignWindow>()) {
  ui_->setupUi(this);
  ApplyFormNames(this);
  move(50, 50);  // a form's place is not set by setupUi()
  setFixedSize(size());
  ui_->StarSignList->addItems(reference::StarSignItems());
  connect(ui_->OkButton, &QPushButton::clicked, this, &StarSignWindow::OnOkClicked);
  connect(ui_->CancelButton, &QPushButton::clicked, this, &StarSignWindow::OnCancelClicked);

  // -1 (stored when nothing was selected) leaves the list without a
  // selection; any other index outside the list selects the first sign.
  int index = ReadIntSetting(kSelectionKey, 0);
  if (index < -1 || index >= ui_->StarSignList->count()) index = 0;
  ui_->StarSignList->setCurrentRow(index);
  ui_->StarSignList->setFocus();
}

StarSignWindow::~StarSignWindow() = default;

int StarSignWindow::SelectedIndex() const {
  const QList<QListWidgetItem*> selected = ui_->StarSignList->selectedItems();
  return selected.isEmpty() ? -1 : ui_->StarSignList->row(selected.first());
}

void StarSignWindow::OnOkClicked() {
  Globals().ChosenStarSign = SelectedIndex() + 1;
  closedByButton_ = true;
  close();
}

void StarSignWindow::OnCancelClicked() {
  Globals().ChosenStarSign = 0;
  closedByButton_ = true;
  close();
}

void StarSignWindow::closeEvent(QCloseEvent* event) {
  // No page opens for an earlier choice when the frame closed the window.
  if (!closedByButton_) Globals().ChosenStarSign = 0;
  WriteIntSetting(kSelectionKey, SelectedIndex());
  event->accept();
}

int ChooseStarSign(QWidget* owner) {
  OpenWindow<StarSignWindow>(owner, true);
  return Globals().ChosenStarSign;
}

}  // namespace lunavex
