// Builds the two database images the program carries, at build time:
//   the poem database: tables "wuyan" and "qiyan" of the lines files, one cell
//   per character holding character + "|" + reading 1 + "|", rows in file
//   order with ids from 1, one index per cell column on the cell's character
//   (substr(cell, 1, 1): the line queries match that expression);
//   the custom data database: the archive table of an SQL file, empty.
// Each image is written as FILE and as FILE.z (qCompress form, embedded).
//
// build_poem_database --pinyin data/pinyin/gb2312_pinyin.txt
//     --wuyan data/poems/wuyan.txt --qiyan data/poems/qiyan.txt
//     --custom-schema data/custom/archive_table.sql
//     --poem-out poem.db --custom-out custom.db
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include <sqlite3.h>

namespace {

constexpr int kPageSize = 8192;  // the smallest file of the sizes tried

[[noreturn]] void Die(const QString& message) {
  std::fprintf(stderr, "build_poem_database: %s\n", qPrintable(message));
  std::exit(1);
}

QByteArray ReadWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) Die(path + ": " + file.errorString());
  return file.readAll();
}

// Lines of a UTF-8 text file; a final newline ends the last line.
QStringList ReadLines(const QString& path) {
  QString text = QString::fromUtf8(ReadWhole(path));
  text.remove(QLatin1Char('\r'));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Character -> reading 1, from "字<TAB>reading1[,reading2...]" lines.
QHash<QChar, QString> ReadPinyinTable(const QString& path) {
  QHash<QChar, QString> table;
  const QStringList lines = ReadLines(path);
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList parts = lines[i].split(QLatin1Char('\t'));
    const QString reading = parts.value(1).section(QLatin1Char(','), 0, 0);
    if (parts.size() != 2 || parts[0].size() != 1 || reading.isEmpty()) {
      Die(QStringLiteral("%1:%2: bad line").arg(path).arg(i + 1));
    }
    table.insert(parts[0][0], reading);
  }
  return table;
}

void Exec(sqlite3* db, const QString& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    Die(sql.left(80) + ": " + QString::fromUtf8(error));
  }
}

sqlite3* CreateDatabase(const QString& path) {
  QFile::remove(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) Die(path + ": cannot create");
  Exec(db, QStringLiteral("PRAGMA page_size=%1").arg(kPageSize));
  Exec(db, QStringLiteral("PRAGMA journal_mode=OFF"));
  Exec(db, QStringLiteral("PRAGMA synchronous=OFF"));
  return db;
}

// Compacts the file and leaves it a plain rollback-journal database, whole in one file.
void FinishDatabase(sqlite3* db) {
  Exec(db, QStringLiteral("VACUUM"));
  Exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
  if (sqlite3_close(db) != SQLITE_OK) Die(QStringLiteral("cannot close a database"));
}

QString Column(int position) { return QStringLiteral("\"诗句的字%1\"").arg(position); }

void AddLinesTable(sqlite3* db, const QString& table, int length, const QString& linesPath,
                   const QHash<QChar, QString>& pinyin) {
  QStringList columns, markers;
  for (int i = 1; i <= length; ++i) {
    columns << Column(i) + QStringLiteral(" TEXT");
    markers << QStringLiteral("?");
  }
  Exec(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, %2)").arg(table, columns.join(", ")));
  const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (?, %2)").arg(table, markers.join(", ")).toUtf8();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, insert.constData(), -1, &statement, nullptr) != SQLITE_OK)
    Die(QString::fromUtf8(sqlite3_errmsg(db)));
  Exec(db, QStringLiteral("BEGIN"));
  const QStringList lines = ReadLines(linesPath);
  for (int row = 0; row < lines.size(); ++row) {
    const QString& line = lines[row];
    if (line.size() != length) Die(QStringLiteral("%1:%2: not %3 characters").arg(linesPath).arg(row + 1).arg(length));
    sqlite3_bind_int64(statement, 1, row + 1);
    for (int i = 0; i < length; ++i) {
      const auto reading = pinyin.constFind(line[i]);
      if (reading == pinyin.constEnd()) {
        Die(QStringLiteral("%1:%2: %3 has no pinyin").arg(linesPath).arg(row + 1).arg(line[i]));
      }
      const QByteArray cell = (line[i] + QLatin1Char('|') + *reading + QLatin1Char('|')).toUtf8();
      sqlite3_bind_text(statement, i + 2, cell.constData(), int(cell.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(statement) != SQLITE_DONE) Die(QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
  Exec(db, QStringLiteral("COMMIT"));
  for (int i = 1; i <= length; ++i) {
    Exec(db, QStringLiteral("CREATE INDEX \"%1_%2\" ON %1(substr(%3, 1, 1))").arg(table).arg(i).arg(Column(i)));
  }
  std::printf("%s: %lld lines\n", qPrintable(table), static_cast<long long>(lines.size()));
}

// Writes FILE.z beside FILE: the image in qCompress form.
void WriteCompressed(const QString& path) {
  const QByteArray compressed = qCompress(ReadWhole(path));
  QFile out(path + QStringLiteral(".z.tmp"));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(compressed) != compressed.size()) {
    Die(out.fileName() + ": cannot write");
  }
  out.close();
  QFile::remove(path + QStringLiteral(".z"));
  if (!QFile::rename(out.fileName(), path + QStringLiteral(".z"))) Die(path + ".z: cannot write");
  std::printf("%s: %lld bytes, %lld compressed\n", qPrintable(path), static_cast<long long>(QFile(path).size()),
              static_cast<long long>(compressed.size()));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QHash<QString, QString> options;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) options.insert(args[i], args[i + 1]);
  for (const char* name : {"--pinyin", "--wuyan", "--qiyan", "--custom-schema", "--poem-out", "--custom-out"}) {
    if (options.value(QLatin1String(name)).isEmpty()) Die(QStringLiteral("missing %1").arg(name));
  }

  const QHash<QChar, QString> pinyin = ReadPinyinTable(options["--pinyin"]);
  const QString poemOut = options["--poem-out"];
  sqlite3* poem = CreateDatabase(poemOut);
  AddLinesTable(poem, QStringLiteral("wuyan"), 5, options["--wuyan"], pinyin);
  AddLinesTable(poem, QStringLiteral("qiyan"), 7, options["--qiyan"], pinyin);
  FinishDatabase(poem);
  WriteCompressed(poemOut);

  const QString customOut = options["--custom-out"];
  sqlite3* custom = CreateDatabase(customOut);
  Exec(custom, QString::fromUtf8(ReadWhole(options["--custom-schema"])));
  FinishDatabase(custom);
  WriteCompressed(customOut);
  return 0;
}
