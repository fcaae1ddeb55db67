#pragma once
// The poem archive window: the archive as a list, with changing a kept poem,
// deleting one row or all rows, a card from a row and sharing a row. The
// list is loaded on an ArchiveLoadThread and loaded anew after every change
// of the archive, whoever made it.
#include <QString>
#include <QWidget>

#include <memory>

#include "core/databases.h"

class QTreeWidgetItem;

namespace Ui {
class ArchiveWindow;
}

namespace lunavex {

class ArchiveLoadThread;
class DatabaseConnection;
struct ArchiveListRow;
struct ArchiveResult;

class ArchiveWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ArchiveWindow(DatabaseConnection& database = CustomDataDatabase());
  ~ArchiveWindow() override;

  // Columns of ArchiveList.
  enum Column { kNumberColumn, kTitleColumn, kPoemColumn, kModeColumn, kTimeColumn, kIdColumn };

  // The caption as it stood when the window was created.
  QString ArchiveWindowCaption;

  // Reloads the whole list on the loader (the window stays responsive).
  void LoadArchiveList();
  void UpdateArchiveButtons();
  // True while a load runs.
  bool Loading() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BindHandlers();

  QTreeWidgetItem* CurrentRow() const;
  // The current row's id (0 without a row) and column texts.
  qint64 CurrentId() const;
  QString CurrentText(int column) const;

  void MakeCardFromCurrentRow();
  void ChangeCurrentPoem();
  void DeleteCurrentRow();
  void ClearAllRows();
  void ShareCurrentRow();
  void ShowFailure(const ArchiveResult& result);

  void OnRowsArrived(const QList<ArchiveListRow>& rows, int loaded, int total);
  void OnLoadFinished(const ArchiveResult& result);
  void OnArchiveChanged();

  // The form: ArchiveList "超级列表框1", CardButton "按钮4", ChangeButton
  // "按钮3", DeleteButton "按钮2", ShareButton "按钮6", ClearButton "按钮5",
  // CloseButton "按钮1".
  std::unique_ptr<Ui::ArchiveWindow> ui_;
  DatabaseConnection& database_;
  ArchiveLoadThread* loader_ = nullptr;
  bool reloadQueued_ = false;
};

}  // namespace lunavex
