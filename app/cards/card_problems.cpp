/*
 * Builds the card windows' problem texts and shows each one in a plain warning box, titled 提示,
 * over the given parent.
 */
#include "app/cards/card_problems.h"

#include <QMessageBox>

#include "app/widgets/message_boxes.h"

namespace lunavex {

void ReportCardProblem(QWidget* parent, const QString& text) {
  ShowPlainMessage(parent, QMessageBox::Warning, QStringLiteral("提示"), text);
}

QString SettingNotStoredText(const QString& key) {
  return QStringLiteral("设置“%1”无法写入设置文件，本次的选择不会保留。").arg(key);
}

QString NoDataFolderText() { return QStringLiteral("没有可用的数据文件夹，无法制作贺卡。"); }

}  // namespace lunavex
