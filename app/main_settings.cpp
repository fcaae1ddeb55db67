// Restoring and saving the main window's settings.
#include "app/main_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/settings_file.h"
#include "app/main_window.h"
#include "app/widgets/text_box.h"

namespace lunavex {

// Every read defaults to the control's current state; the file is read once.
void MainWindow::RestoreMainSettings() {
  const SettingsReadOnce readOnce;
  SetTextBoxText(TitleBox, ReadSetting(kTitleKey, TitleBox->text()));
  // Checking one radio of the group unchecks the other.
  const bool five = ReadBoolSetting(kFiveCharKey, FiveCharRadio->isChecked());
  (five ? FiveCharRadio : SevenCharRadio)->setChecked(true);
  FillAcrosticModeList();
  HomophoneCheck->setChecked(ReadBoolSetting(kHomophoneKey, HomophoneCheck->isChecked()));
  RhymeCheck->setChecked(ReadBoolSetting(kRhymeKey, RhymeCheck->isChecked()));
  settingsRestored_ = true;
}

bool MainWindow::SaveMainSettings() {
  const SettingsReadOnce readOnce;
  bool saved = WriteSetting(kTitleKey, TitleBox->text());
  saved = WriteBoolSetting(kFiveCharKey, FiveCharRadio->isChecked()) && saved;
  saved = WriteIntSetting(kModeIndexKey, ModeCombo->currentIndex()) && saved;
  saved = WriteBoolSetting(kHomophoneKey, HomophoneCheck->isChecked()) && saved;
  saved = WriteBoolSetting(kRhymeKey, RhymeCheck->isChecked()) && saved;
  return saved;
}

// A mode picked by the user is in the file at once.
void MainWindow::OnModeSelected(int index) {
  WriteIntSetting(kModeIndexKey, index);
  UpdateRhymeOption();
  TitleBox->setFocus();
}

}  // namespace lunavex
