#pragma once
// Small poem databases made by the tests themselves.
#include <QString>
#include <QStringList>

namespace testing_support {

// Writes a poem database like the carried one into a new scratch folder and
// returns its path: tables "wuyan" and "qiyan" with ids from 1 in list order,
// one cell "X|pinyin|" per character from the pinyin service, one index per
// cell column on its character, substr(cell, 1, 1), as in the carried image.
// Lines must have 5 (wuyan) or 7 (qiyan) characters.
QString WritePoemDatabase(const QStringList& wuyan, const QStringList& qiyan = {});

}  // namespace testing_support
