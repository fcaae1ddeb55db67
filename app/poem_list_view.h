#pragma once
// The main window's result list: a report-style list whose rows live in a
// model, so that a batch of rows goes in with one insertion and only the
// rows on screen are ever drawn.
#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QTreeView>

#include "generation/smart_random_host.h"

namespace lunavex {

// The rows of the list: number, poem, rhyme class and action, the row image
// in the first column.
class PoemListModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void AppendRows(const QList<SmartRandomRow>& rows);
  void Clear();
  const SmartRandomRow& Row(int row) const { return rows_[row]; }
  // The row images by image index; an index without one shows the first.
  void SetRowImages(const QList<QIcon>& images) { images_ = images; }

 private:
  QList<SmartRandomRow> rows_;
  QList<QIcon> images_;
};

class PoemListView : public QTreeView {
  Q_OBJECT

 public:
  explicit PoemListView(QWidget* parent = nullptr);

  int RowCount() const { return rows_->rowCount(); }
  const SmartRandomRow& Row(int row) const { return rows_->Row(row); }
  // Rows at the end, in order, in one insertion.
  void AppendRows(const QList<SmartRandomRow>& rows) { rows_->AppendRows(rows); }
  void Clear() { rows_->Clear(); }
  void SetRowImages(const QList<QIcon>& images) { rows_->SetRowImages(images); }
  // The selected row, or -1 when no row is selected.
  int SelectedRow() const;
  // Selects the row alone, without making it the current one.
  void SelectRow(int row);

 private:
  PoemListModel* rows_;
};

}  // namespace lunavex
