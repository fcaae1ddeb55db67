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
  // A stored index outside the list selects the first mode, which is stored
  // in its place.
  const int stored = ReadIntSetting(kModeIndexKey, 0);
  if (stored >= 0 && stored < ModeCombo->count()) {
    ModeCombo->setCurrentIndex(stored);
  } else {
    ModeCombo->setCurrentIndex(0);
    WriteIntSetting(kModeIndexKey, 0);
  }
  TitleBox->setFocus();
}

AcrosticMode MainWindow::DecodeAcrosticMode() const {
  return DecodeAcrosticModeText(TitleBox->text(), ModeCombo->currentText(),
                                FiveCharRadio->isChecked() ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
}

void MainWindow::UpdateRhymeOption() { RhymeCheck->setVisible(DecodeAcrosticMode().RhymeAllowed); }

}  // namespace lunavex
