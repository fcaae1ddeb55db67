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
  // An index beyond the list selects nothing; the empty mode text then
  // decodes to the first position.
  ModeCombo->setCurrentIndex(ReadIntSetting(kModeIndexKey, 0));
  TitleBox->setFocus();
}

AcrosticMode MainWindow::DecodeAcrosticMode() const {
  return DecodeAcrosticModeText(TitleBox->text(), ModeCombo->currentText(),
                                FiveCharRadio->isChecked() ? PoemKind::FiveCharacter : PoemKind::SevenCharacter);
}

void MainWindow::UpdateRhymeOption() { RhymeCheck->setVisible(DecodeAcrosticMode().RhymeAllowed); }

}  // namespace lunavex
