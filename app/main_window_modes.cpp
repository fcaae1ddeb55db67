// The mode list of the main window and the rhyme option it decides.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/main_settings.h"
#include "app/main_window.h"
#include "core/settings_file.h"
#include "ui_main_window.h"

namespace lunavex {

void MainWindow::FillAcrosticModeList() {
  ui_->ModeCombo->clear();
  ui_->ModeCombo->addItems(AcrosticModeTexts(ui_->FiveCharRadio->isChecked() ? 5 : 7));
  // A stored index beyond this list (one of the seven-character list shown
  // with five characters) shows the first mode and stays stored until the
  // user picks a mode.
  const int stored = ReadIntSetting(kModeIndexKey, 0);
  const bool listed = stored >= 0 && stored < ui_->ModeCombo->count();
  ui_->ModeCombo->setCurrentIndex(listed ? stored : 0);
  unlistedModeIndex_ = listed ? std::nullopt : std::optional<int>(stored);
  ui_->TitleBox->setFocus();
}

AcrosticMode MainWindow::DecodeAcrosticMode() const {
  return DecodeAcrosticModeText(ui_->TitleBox->text(), ui_->ModeCombo->currentText(),
                                ui_->FiveCharRadio->isChecked() ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
}

void MainWindow::UpdateRhymeOption() { ui_->RhymeCheck->setVisible(DecodeAcrosticMode().RhymeAllowed); }

}  // namespace lunavex
