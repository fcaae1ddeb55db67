#include "app/archive/archive_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include "app/archive/archive_load_thread.h"
#include "app/cards/card_window_opener.h"
#include "app/widgets/anchoring.h"
#include "app/widgets/form_names.h"
#include "app/widgets/message_boxes.h"
#include "app/widgets/web_windows.h"
#include "archive/archive_store.h"
#include "ui_archive_window.h"

// The row picture, the same as the result list's; resources of a static
// library are registered by hand.
static void InitArchiveResources() { Q_INIT_RESOURCE(archive); }

namespace lunavex {

namespace {

const QString kLoadingCaption = QStringLiteral("正在载入自选诗词...");
// The other columns of ArchiveList take this much of its width.
constexpr int kOtherColumnsWidth = 500;

}  // namespace

ArchiveWindow::ArchiveWindow(DatabaseConnection& database)
    : ui_(std::make_unique<Ui::ArchiveWindow>()), database_(database) {
  setAttribute(Qt::WA_DeleteOnClose);
  InitArchiveResources();
  ui_->setupUi(this);
  ApplyFormNames(this);
  const int widths[] = {50, 180, 410, 120, 120, 0};
  for (int i = 0; i < 6; ++i) ui_->ArchiveList->setColumnWidth(i, widths[i]);
  ui_->ArchiveList->setColumnHidden(kIdColumn, true);
  ui_->ArchiveList->header()->setSectionsMovable(false);
  loader_ = new ArchiveLoadThread(database_, ArchiveLoadOptions{}, this);
  BindHandlers();

  // The created handler.
  AnchorControl(ui_->ArchiveList, anchors::kFill);
  for (QPushButton* button :
       {ui_->CloseButton, ui_->DeleteButton, ui_->ChangeButton, ui_->CardButton, ui_->ClearButton, ui_->ShareButton}) {
    AnchorControl(button, anchors::kMoveWithBottomRight);
  }
  UpdateArchiveButtons();
  setWindowState(windowState() | Qt::WindowMaximized);
  ArchiveWindowCaption = windowTitle();
  LoadArchiveList();
}

ArchiveWindow::~ArchiveWindow() = default;

void ArchiveWindow::BindHandlers() {
  connect(loader_, &ArchiveLoadThread::Cleared, this, [this] {
    setWindowTitle(kLoadingCaption);
    ui_->ArchiveList->clear();
  });
  connect(loader_, &ArchiveLoadThread::RowsArrived, this, &ArchiveWindow::OnRowsArrived);
  connect(loader_, &ArchiveLoadThread::Finished, this, &ArchiveWindow::OnLoadFinished);
  connect(&ArchiveChanges(), &ArchiveNotifier::Changed, this, &ArchiveWindow::OnArchiveChanged);

  // A click anywhere on the list, on a row or not.
  ui_->ArchiveList->viewport()->installEventFilter(this);
  connect(ui_->ArchiveList, &QTreeWidget::itemDoubleClicked, this, [this] { MakeCardFromCurrentRow(); });
  connect(ui_->CardButton, &QPushButton::clicked, this, &ArchiveWindow::MakeCardFromCurrentRow);
  connect(ui_->ChangeButton, &QPushButton::clicked, this, &ArchiveWindow::ChangeCurrentPoem);
  connect(ui_->DeleteButton, &QPushButton::clicked, this, &ArchiveWindow::DeleteCurrentRow);
  connect(ui_->ShareButton, &QPushButton::clicked, this, &ArchiveWindow::ShareCurrentRow);
  connect(ui_->ClearButton, &QPushButton::clicked, this, &ArchiveWindow::ClearAllRows);
  connect(ui_->CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

bool ArchiveWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->ArchiveList->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // The filter sees the release before the list does, and the list may
    // change its selection on the release (a click on its empty part clears
    // it): look once the click has been handled.
    QMetaObject::invokeMethod(this, &ArchiveWindow::UpdateArchiveButtons, Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

void ArchiveWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!ui_->ArchiveList) return;  // still in setupUi
  // The anchoring has resized the list already; a list narrower than the
  // other columns leaves the poem column at no width.
  ui_->ArchiveList->setColumnWidth(kPoemColumn, std::max(0, ui_->ArchiveList->width() - kOtherColumnsWidth));
  ui_->ArchiveList->viewport()->repaint();
}

bool ArchiveWindow::Loading() const { return loader_->Loading(); }

void ArchiveWindow::LoadArchiveList() { loader_->Start(); }

void ArchiveWindow::OnArchiveChanged() {
  // Changes that come together give one reload.
  if (reloadQueued_) return;
  reloadQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    reloadQueued_ = false;
    LoadArchiveList();
  });
}

void ArchiveWindow::OnRowsArrived(const QList<ArchiveListRow>& rows, int loaded, int total) {
  static const QIcon rowImage(QStringLiteral(":/archive/row.png"));
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const ArchiveListRow& row : rows) {
    auto* item = new QTreeWidgetItem(QStringList{row.Number, row.Title, row.Poem, row.Mode, row.Time, row.Id});
    item->setIcon(kNumberColumn, rowImage);
    items.append(item);
  }
  ui_->ArchiveList->addTopLevelItems(items);
  setWindowTitle(kLoadingCaption + QString::number(loaded) + QLatin1Char('/') +
                 QString::number(std::max(loaded, total)));
}

void ArchiveWindow::OnLoadFinished(const ArchiveResult& result) {
  setWindowTitle(ArchiveWindowCaption);
  if (!result) ShowFailure(result);
}

void ArchiveWindow::UpdateArchiveButtons() {
  const bool none = CurrentRow() == nullptr;
  for (QPushButton* button : {ui_->DeleteButton, ui_->ChangeButton, ui_->CardButton, ui_->ShareButton}) {
    button->setEnabled(!none);
  }
  ui_->CloseButton->setEnabled(true);
  ui_->ClearButton->setEnabled(true);
}

QTreeWidgetItem* ArchiveWindow::CurrentRow() const {
  const QList<QTreeWidgetItem*> selected = ui_->ArchiveList->selectedItems();
  return selected.isEmpty() ? nullptr : selected.first();
}

QString ArchiveWindow::CurrentText(int column) const {
  const QTreeWidgetItem* row = CurrentRow();
  return row ? row->text(column) : QString();
}

qint64 ArchiveWindow::CurrentId() const {
  const QString text = CurrentText(kIdColumn).trimmed();
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  if (ok) return id;
  const double real = text.toDouble(&ok);
  return ok ? qint64(real) : 0;
}

void ArchiveWindow::ShowFailure(const ArchiveResult& result) {
  ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("提示"), result.ErrorText);
}

void ArchiveWindow::MakeCardFromCurrentRow() {
  QString poem = CurrentText(kPoemColumn);
  // Without a row the hand-off of an open card window stays as it is.
  if (poem.isEmpty()) return;
  // Owned by the main window, like every card window.
  OpenCardWindow(parentWidget(), poem.replace(QLatin1Char(' '), QStringLiteral("\r\n")), CurrentText(kModeColumn));
}

void ArchiveWindow::ChangeCurrentPoem() {
  const qint64 id = CurrentId();
  if (id <= 0) return;
  const QString old = CurrentText(kPoemColumn);
  QString offered = old;
  for (;;) {
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("修改藏头诗"));
    box.setWindowTitle(QStringLiteral("修改藏头诗"));
    box.setLabelText(QString());
    box.setTextValue(offered);
    box.resize(std::max(box.sizeHint().width(), 560), box.sizeHint().height());
    const QString typed = box.exec() == QDialog::Accepted ? box.textValue() : QString();
    if (typed.isEmpty() || typed == old) return;
    const ArchiveResult changed = ChangeArchivePoem(database_, id, typed);
    if (changed) return;  // the change notice reloads the list
    // The typed text comes back in the box, to try again or to copy.
    ShowFailure(changed);
    offered = typed;
  }
}

void ArchiveWindow::DeleteCurrentRow() {
  const qint64 id = CurrentId();
  if (id <= 0) return;
  if (!AskPlainQuestion(this, QMessageBox::Question, QStringLiteral("询问"),
                        QStringLiteral("是否删除 ") + CurrentText(kTitleColumn) + QStringLiteral(" 对应的藏头诗?"))) {
    return;
  }
  const ArchiveResult deleted = DeleteArchiveRecord(database_, id);
  if (!deleted) ShowFailure(deleted);
}

void ArchiveWindow::ClearAllRows() {
  if (!AskPlainQuestion(this, QMessageBox::Information, QStringLiteral("询问"),
                        QStringLiteral("是否清空以上所有内容?"))) {
    return;
  }
  const ArchiveResult cleared = ClearArchive(database_);
  if (!cleared) ShowFailure(cleared);
}

void ArchiveWindow::ShareCurrentRow() {
  // The text goes as it is; the share page escapes it.
  const QString poem = CurrentText(kPoemColumn);
  if (poem.isEmpty()) return;
  if (const WebWindows* web = TheWebWindows(this)) web->OpenSharePage(poem, this);
}

}  // namespace lunavex
