#pragma once
// The main window's keys in the settings file.
#include <QString>

namespace lunavex {

inline const QString kTitleKey = QStringLiteral("藏头标题");
inline const QString kFiveCharKey = QStringLiteral("诗词类型");
inline const QString kModeIndexKey = QStringLiteral("藏头方式");
inline const QString kHomophoneKey = QStringLiteral("谐音模式");
inline const QString kRhymeKey = QStringLiteral("诗词押韵");

}  // namespace lunavex
