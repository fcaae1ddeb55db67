/*
 * Builds a benchmark archive file: runs the schema script from the source tree, then inserts rows
 * copies of one poem in a single transaction through a recursive counting query, each title ending
 * in its number.
 */
#pragma once
// An archive file of poems for the archive benchmarks, made in one transaction.
#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace archive_bench {

inline QString MakeArchive(const QString& folder, int rows) {
  const QString path = folder + "/自定义数据.db";
  QFile schema(QStringLiteral(LUNAVEX_SOURCE_DIR "/data/custom/archive_table.sql"));
  // An unreadable schema file gives an empty path, which callers take as no archive.
  if (!schema.open(QIODevice::ReadOnly)) return {};
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  const QByteArray fill = QStringLiteral(
                              "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\", AAAAAA) "
                              "SELECT '我爱小丽' || i, '我见青山多妩媚 爱花常向雨中看 小桥流水人家远 丽日春风满画栏 ', "
                              "'每句第1字' FROM n; COMMIT;")
                              .arg(rows)
                              .toUtf8();
  const bool ok = sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  // A failure of either script also gives an empty path.
  return ok ? path : QString();
}

}  // namespace archive_bench
