// The controls of the archive window's form, at the form's places and sizes.
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "app/archive/archive_window.h"

namespace lunavex {

namespace {

// Every button shares the row at y 456 and the 96 by 25 size; callers give only the left edge.
QPushButton* Button(QWidget* parent, const char* formName, const char* text, int left) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(formName));
  button->setGeometry(left, 456, 96, 25);
  return button;
}

}  // namespace

void ArchiveWindow::BuildForm() {
  setWindowTitle(QStringLiteral("自选诗词存档 (保存您从软件生成结果里选中的藏头诗)"));
  resize(800, 526);

  ArchiveList = new QTreeWidget(this);
  ArchiveList->setObjectName(QStringLiteral("超级列表框1"));
  ArchiveList->setGeometry(12, 13, 772, 432);
  ArchiveList->setColumnCount(6);
  ArchiveList->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("藏头标题"),
                                QStringLiteral("藏头诗 (双击制作贺卡)"), QStringLiteral("藏头方式"),
                                QStringLiteral("存档时间"), QStringLiteral("ID")});
  // The ID column gets width 0 and is hidden too; it holds the record id that the row actions
  // parse.
  const int widths[] = {50, 180, 410, 120, 120, 0};
  for (int i = 0; i < 6; ++i) ArchiveList->setColumnWidth(i, widths[i]);
  ArchiveList->setColumnHidden(kIdColumn, true);
  // With the last section not stretched, spare width is left to the poem column, which the
  // window's resize sets.
  ArchiveList->header()->setStretchLastSection(false);
  ArchiveList->header()->setSectionsMovable(false);
  // A flat list with one item per record, so there are no branch marks and nothing to expand.
  ArchiveList->setRootIsDecorated(false);
  ArchiveList->setItemsExpandable(false);
  ArchiveList->setUniformRowHeights(true);
  ArchiveList->setAllColumnsShowFocus(true);
  ArchiveList->setAlternatingRowColors(true);
  ArchiveList->setIconSize(QSize(16, 16));
  // At most one row is selected, so the current row is the first selected item.
  ArchiveList->setSelectionMode(QAbstractItemView::SingleSelection);

  // Left edges run from 148 to 671, and the last button ends at 767, inside the list's right edge
  // at 784.
  CardButton = Button(this, "按钮4", "制作贺卡(&P)", 148);
  ChangeButton = Button(this, "按钮3", "修改选中(&M)", 254);
  DeleteButton = Button(this, "按钮2", "删除选中(&D)", 360);
  ShareButton = Button(this, "按钮6", "分享到微博(&W)", 464);
  ClearButton = Button(this, "按钮5", "清空(&C)", 568);
  CloseButton = Button(this, "按钮1", "关闭(&E)", 671);
}

}  // namespace lunavex
