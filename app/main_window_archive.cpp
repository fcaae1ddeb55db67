// The main window's ways into the archive: adding the current result row,
// and opening the archive window.
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>

#include "app/archive/archive_window.h"
#include "app/main_window.h"
#include "app/poem_list_view.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/window_opener.h"
#include "archive/archive_store.h"
#include "ui_main_window.h"

namespace lunavex {

// Does nothing unless the title box and the selected row's poem are both non-empty; with no row
// selected the poem counts as empty. The record takes ModeCombo's text as shown. When the store
// fails, only its error text is shown as a warning, and the success box never appears.
void MainWindow::AddPoemListRowToArchive() {
  const QString title = ui_->TitleBox->text();
  const SmartRandomRow* row = CurrentPoemRow();
  const QString poem = row ? row->Poem : QString();
  if (title.isEmpty() || poem.isEmpty()) return;
  const ArchiveResult added = AddArchiveRecord(title, poem, ui_->ModeCombo->currentText());
  if (!added) {
    ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("提示"), added.ErrorText);
    return;
  }
  ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("已成功加入诗词存档"));
}

// The archive window opens with this window as its owner.
void MainWindow::OpenArchiveWindow() { OpenWindow<ArchiveWindow>(this, false); }

}  // namespace lunavex
