/*
 * A flat, four-column table model feeds a tree view used as a report list. Rows arrive in batches
 * through AppendRows, and Clear resets the whole model. Icons are looked up by each row's image
 * index, with the first image as fallback. The view installs its own header, which measures
 * sections in the face they are drawn in, and its selection helpers work on whole rows.
 */
#include "app/poem_list_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyleOptionHeader>

namespace lunavex {
namespace {

// Shared by columnCount and the header titles, so both agree on four columns.
constexpr int kColumns = 4;

// Qt measures header sections in the bold face, which highlighted sections
// are drawn in. This header highlights none, so its sections are measured in
// the face they are drawn in, and the bold face is not loaded for a measure.
class ListHeader : public QHeaderView {
 public:
  explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the tree view's own header.
    setSectionsMovable(true);
    setStretchLastSection(true);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }

 protected:
  QSize sectionSizeFromContents(int logicalIndex) const override {
    // With highlighting on, the base measure, which uses the bold face, is the right one.
    if (highlightSections()) return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    // Any indicator value reserves the arrow's room in the measure; its direction does not matter
    // for the size.
    if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
  }
};

}  // namespace

// As a flat table, any valid parent has no children.
int PoemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int PoemListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant PoemListModel::data(const QModelIndex& index, int role) const {
  // Invalid or out-of-range indexes give an empty QVariant for every role.
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const SmartRandomRow& row = rows_[index.row()];
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (index.column()) {
      case 0:
        return row.Number;
      case 1:
        return row.Poem;
      case 2:
        return row.RhymeText;
      case 3:
        return row.Action;
    }
  }
  if (role == Qt::DecorationRole && index.column() == 0 && !images_.isEmpty()) {
    // An unknown image index falls back to the first image: ImageIndex 5 with three images shows
    // images_[0].
    return images_.value(row.ImageIndex, images_.first());
  }
  return {};
}

QVariant PoemListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const QString titles[kColumns] = {QStringLiteral("编号"), QStringLiteral("诗句"), QStringLiteral("押韵编号"),
                                           QStringLiteral("操作")};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns) {
    return titles[section];
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

void PoemListModel::AppendRows(const QList<SmartRandomRow>& rows) {
  // An empty batch returns early, because beginInsertRows needs last ≥ first.
  if (rows.isEmpty()) return;
  // The range is inclusive: with 10 rows and 3 appended, rows 10 to 12 are announced.
  beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size() - 1));
  rows_.append(rows);
  endInsertRows();
}

void PoemListModel::Clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

PoemListView::PoemListView(QWidget* parent) : QTreeView(parent), rows_(new PoemListModel(this)) {
  // The header is installed before the model so that it is the header the model is attached to.
  setHeader(new ListHeader(this));
  setModel(rows_);
}

int PoemListView::SelectedRow() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // selectedIndexes holds every selected cell, so a selected row appears once per column. The
  // first cell's row is taken.
  return selected.isEmpty() ? -1 : selected.first().row();
}

void PoemListView::SelectRow(int row) {
  // Rows widens the selection of column 0 to the whole row, and ClearAndSelect drops any earlier
  // selection.
  selectionModel()->select(rows_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace lunavex
