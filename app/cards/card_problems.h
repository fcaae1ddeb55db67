#pragma once
// Telling the user that something of the card windows could not be kept.
#include <QString>

class QWidget;

namespace lunavex {

// A warning box titled "提示" with text; on the window thread.
void ReportCardProblem(QWidget* parent, const QString& text);

// The text for a settings key that could not be written.
QString SettingNotStoredText(const QString& key);

// The text for a card window without a usable data folder.
QString NoDataFolderText();

}  // namespace lunavex
