// Adding one poem to an archive of 10,000 rows (goal: median <= 5 ms, each
// add synced to the disk), and reading the whole archive for its list.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "archive/archive_loader.h"
#include "archive/archive_store.h"
#include "platform/database.h"

namespace {

constexpr int kRows = 10000;

// An archive file with kRows poems, made with one transaction.
QString MakeArchive(const QString& folder) {
  const QString path = folder + "/自定义数据.db";
  QFile schema(QStringLiteral(LUNAVEX_SOURCE_DIR "/data/custom/archive_table.sql"));
  if (!schema.open(QIODevice::ReadOnly)) return {};
  sqlite3* db = nullptr;
  sqlite3_open(QFile::encodeName(path).constData(), &db);
  const QByteArray fill = QStringLiteral(
                              "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO \"table诗词存档\" (\"藏头标题\", \"藏头诗\", AAAAAA) "
                              "SELECT '我爱小丽' || i, '我见青山多妩媚 爱花常向雨中看 小桥流水人家远 丽日春风满画栏 ', "
                              "'每句第1字' FROM n; COMMIT;")
                              .arg(kRows)
                              .toUtf8();
  const bool ok = sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                  sqlite3_exec(db, fill.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok ? path : QString();
}

void BM_AddArchiveRecord(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  const QString path = MakeArchive(root.path());
  lunavex::DatabaseConnection database;
  if (path.isEmpty() || !database.Connect(path, QString())) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    const lunavex::ArchiveResult added =
        lunavex::AddArchiveRecord(database, "我爱小丽", "我见青山多妩媚 爱花常向雨中看 小桥流水人家远 丽日春风满画栏 ",
                                  "每句第1字");
    if (!added.Ok) state.SkipWithError("add failed");
  }
}
BENCHMARK(BM_AddArchiveRecord)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(40)->UseRealTime();

void BM_LoadArchiveRows(benchmark::State& state) {
  QTemporaryDir root(QDir::tempPath() + "/lunavex-bench-XXXXXX");
  const QString path = MakeArchive(root.path());
  lunavex::DatabaseConnection database;
  if (path.isEmpty() || !database.Connect(path, QString())) {
    state.SkipWithError("no archive");
    return;
  }
  for (auto _ : state) {
    int rows = 0;
    lunavex::LoadArchiveRows(database, {}, [&](lunavex::ArchiveLoadBatch&& batch) { rows += batch.Rows.size(); });
    if (rows != kRows) state.SkipWithError("rows missing");
  }
}
BENCHMARK(BM_LoadArchiveRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
