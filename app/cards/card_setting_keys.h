/*
 * Names the settings-file keys under which the card window keeps its two colours, bold, italic and
 * underline flags, font face and size, background choice and last acrostic mode.
 */
#pragma once
// The card window's keys in the settings file.
#include <QString>

namespace lunavex {

inline const QString kHiddenColourKey = QStringLiteral("藏头字颜色");
inline const QString kOtherColourKey = QStringLiteral("其他字颜色");
inline const QString kBoldKey = QStringLiteral("加粗");
inline const QString kItalicKey = QStringLiteral("倾斜");
inline const QString kUnderlineKey = QStringLiteral("下划线");
inline const QString kFontNameKey = QStringLiteral("字体名称");
inline const QString kFontSizeKey = QStringLiteral("字体大小");
inline const QString kBackgroundKey = QStringLiteral("藏头诗背景图片");
inline const QString kLastModeKey = QStringLiteral("上次藏头方式");

}  // namespace lunavex
