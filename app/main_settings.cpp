// Restoring and saving the main window's settings.
#include "app/main_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "app/main_window.h"
#include "app/widgets/text_box.h"
#include "core/settings_file.h"
#include "ui_main_window.h"

namespace lunavex {

// Every read defaults to the control's current state; the file is read once.
void MainWindow::RestoreMainSettings() {
  const SettingsReadOnce readOnce;
  SetTextBoxText(ui_->TitleBox, ReadSetting(kTitleKey, ui_->TitleBox->text()));
  // Checking one radio of the group unchecks the other.
  const bool five = ReadBoolSetting(kFiveCharKey, ui_->FiveCharRadio->isChecked());
  (five ? ui_->FiveCharRadio : ui_->SevenCharRadio)->setChecked(true);
  // An index that no mode list holds becomes the first mode's.
  const int mode = ReadIntSetting(kModeIndexKey, 0);
  if (mode < 0 || mode >= AcrosticModeTexts(7).size()) WriteIntSetting(kModeIndexKey, 0);
  FillAcrosticModeList();
  ui_->HomophoneCheck->setChecked(ReadBoolSetting(kHomophoneKey, ui_->HomophoneCheck->isChecked()));
  ui_->RhymeCheck->setChecked(ReadBoolSetting(kRhymeKey, ui_->RhymeCheck->isChecked()));
  settingsRestored_ = true;
}

// The five keys in one write of the file.
bool MainWindow::SaveMainSettings() {
  return WriteSettings({{kTitleKey, ui_->TitleBox->text()},
                        {kFiveCharKey, BoolText(ui_->FiveCharRadio->isChecked())},
                        {kModeIndexKey, QString::number(unlistedModeIndex_.value_or(ui_->ModeCombo->currentIndex()))},
                        {kHomophoneKey, BoolText(ui_->HomophoneCheck->isChecked())},
                        {kRhymeKey, BoolText(ui_->RhymeCheck->isChecked())}})
      .isEmpty();
}

// A mode picked by the user is in the file at once.
void MainWindow::OnModeSelected(int index) {
  unlistedModeIndex_.reset();
  WriteIntSetting(kModeIndexKey, index);
  UpdateRhymeOption();
  ui_->TitleBox->setFocus();
}

}  // namespace lunavex
