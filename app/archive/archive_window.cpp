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
#include "app/core/anchoring.h"
#include "app/core/globals.h"
#include "archive/archive_store.h"

namespace lunavex {

namespace {

const QString kLoadingCaption = QStringLiteral("正在载入自选诗词...");
// The other columns of ArchiveList take this much of its width.
constexpr int kOtherColumnsWidth = 500;

}  // namespace

ArchiveWindow::ArchiveWindow(DatabaseConnection& database) : database_(database) {
  setAttribute(Qt::WA_DeleteOnClose);
  BuildForm();
  loader_ = new ArchiveLoadThread(database_, ArchiveLoadOptions{}, this);
  BindHandlers();

  // The created handler.
  AnchorControlPreset(ArchiveList, 1);
  for (QPushButton* button : {CloseButton, DeleteButton, ChangeButton, CardButton, ClearButton, ShareButton}) {
    AnchorControl(button, 0, 0, 1, 1);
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
    ArchiveList->clear();
  });
  connect(loader_, &ArchiveLoadThread::RowsArrived, this, &ArchiveWindow::OnRowsArrived);
  connect(loader_, &ArchiveLoadThread::Finished, this, &ArchiveWindow::OnLoadFinished);
  connect(&ArchiveChanges(), &ArchiveNotifier::Changed, this, &ArchiveWindow::OnArchiveChanged);

  // A click anywhere on the list, on a row or not.
  ArchiveList->viewport()->installEventFilter(this);
  connect(ArchiveList, &QTreeWidget::itemDoubleClicked, this, [this] { MakeCardFromCurrentRow(); });
  connect(CardButton, &QPushButton::clicked, this, &ArchiveWindow::MakeCardFromCurrentRow);
  connect(ChangeButton, &QPushButton::clicked, this, &ArchiveWindow::ChangeCurrentPoem);
  connect(DeleteButton, &QPushButton::clicked, this, &ArchiveWindow::DeleteCurrentRow);
  connect(ShareButton, &QPushButton::clicked, this, &ArchiveWindow::ShareCurrentRow);
  connect(ClearButton, &QPushButton::clicked, this, &ArchiveWindow::ClearAllRows);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

bool ArchiveWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ArchiveList->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // After the list has handled the press that chose the row.
    UpdateArchiveButtons();
  }
  return QWidget::eventFilter(watched, event);
}

void ArchiveWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The anchoring has resized the list already; a list narrower than the
  // other columns leaves the poem column at no width.
  ArchiveList->setColumnWidth(kPoemColumn, std::max(0, ArchiveList->width() - kOtherColumnsWidth));
  ArchiveList->viewport()->repaint();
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
  static const QIcon rowImage(QStringLiteral(":/pictures/poem_row.png"));
  QList<QTreeWidgetItem*> items;
  items.reserve(rows.size());
  for (const ArchiveListRow& row : rows) {
    auto* item = new QTreeWidgetItem(QStringList{row.Number, row.Title, row.Poem, row.Mode, row.Time, row.Id});
    item->setIcon(kNumberColumn, rowImage);
    items.append(item);
  }
  ArchiveList->addTopLevelItems(items);
  setWindowTitle(kLoadingCaption + QString::number(loaded) + QLatin1Char('/') +
                 QString::number(std::max(loaded, total)));
}

void ArchiveWindow::OnLoadFinished(const ArchiveResult& result) {
  setWindowTitle(ArchiveWindowCaption);
  if (!result) ShowFailure(result);
}

void ArchiveWindow::UpdateArchiveButtons() {
  const bool none = CurrentRow() == nullptr;
  for (QPushButton* button : {DeleteButton, ChangeButton, CardButton, ShareButton}) button->setEnabled(!none);
  CloseButton->setEnabled(true);
  ClearButton->setEnabled(true);
}

QTreeWidgetItem* ArchiveWindow::CurrentRow() const {
  const QList<QTreeWidgetItem*> selected = ArchiveList->selectedItems();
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
  QMessageBox::warning(this, QStringLiteral("提示"), result.ErrorText);
}

void ArchiveWindow::MakeCardFromCurrentRow() {
  QString poem = CurrentText(kPoemColumn);
  // Without a row the hand-off of an open card window stays as it is.
  if (poem.isEmpty()) return;
  ProgramGlobals& g = Globals();
  g.CardPoemText = poem.replace(QLatin1Char(' '), QStringLiteral("\r\n"));
  g.CardModeText = CurrentText(kModeColumn);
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
  QMessageBox question(QMessageBox::Question, QStringLiteral("询问"),
                       QStringLiteral("是否删除 ") + CurrentText(kTitleColumn) + QStringLiteral(" 对应的藏头诗?"),
                       QMessageBox::Yes | QMessageBox::No, this);
  // Escape and the close box answer No.
  question.setEscapeButton(QMessageBox::No);
  if (question.exec() != QMessageBox::Yes) return;
  const ArchiveResult deleted = DeleteArchiveRecord(database_, id);
  if (!deleted) ShowFailure(deleted);
}

void ArchiveWindow::ClearAllRows() {
  QMessageBox question(QMessageBox::Information, QStringLiteral("询问"), QStringLiteral("是否清空以上所有内容?"),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setEscapeButton(QMessageBox::No);
  if (question.exec() != QMessageBox::Yes) return;
  const ArchiveResult cleared = ClearArchive(database_);
  if (!cleared) ShowFailure(cleared);
}

void ArchiveWindow::ShareCurrentRow() {
  const QString poem = CurrentText(kPoemColumn);
  if (poem.isEmpty()) return;
}

}  // namespace lunavex
