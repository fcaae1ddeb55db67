// The mode list of the main window and the rhyme option it decides.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/settings_file.h"
#include "app/main_settings.h"
#include "app/main_window.h"

namespace lunavex {

void MainWindow::FillAcrosticModeList() {
  ModeCombo->clear();
  ModeCombo->addItems(AcrosticModeTexts(FiveCharRadio->isChecked() ? 5 : 7));
  // A stored index beyond this list (one of the seven-character list shown
  // with five characters) shows the first mode and stays stored until the
  // user picks a mode.
  const int stored = ReadIntSetting(kModeIndexKey, 0);
  const bool listed = stored >= 0 && stored < ModeCombo->count();
  ModeCombo->setCurrentIndex(listed ? stored : 0);
  unlistedModeIndex_ = listed ? std::nullopt : std::optional<int>(stored);
  TitleBox->setFocus();
}

AcrosticMode MainWindow::DecodeAcrosticMode() const {
  return DecodeAcrosticModeText(TitleBox->text(), ModeCombo->currentText(),
                                FiveCharRadio->isChecked() ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
}

void MainWindow::UpdateRhymeOption() { RhymeCheck->setVisible(DecodeAcrosticMode().RhymeAllowed); }

}  // namespace lunavex
