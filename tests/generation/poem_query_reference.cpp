/*
 * Works out, straight from the SQLite file, the lines and progress values that a
 * CandidateLineQuery is expected to give, so the program's query can be compared against them.
 * Reference opens the database read-only. Run tries up to three LIKE searches on the cell column
 * at the query's position, and each later search clears what the one before found. Step appends
 * the matching lines and records progress values as rows are read. Errors from opening or
 * preparing go into result_.error, and the run goes on.
 */
#include "poem_query_reference.h"

#include <QFile>

#include <climits>

#include <sqlite3.h>

#include "platform/text_helpers.h"

namespace testing_support {

namespace {

using lunavex::CandidateLineQuery;
using lunavex::PoemKind;

// A backslash is put before \, % and _ to match ESCAPE '\\', so "a_b" becomes "a\_b" and matches
// literally.
QString EscapeLike(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

class Reference {
 public:
  // After a failed open Run still goes on, and Rows records its own error when the statement
  // cannot be prepared.
  Reference(const QString& path, const CandidateLineQuery& query) : query_(query) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      result_.error = QString::fromUtf8(sqlite3_errmsg(db_));
    }
    // Five-character queries use table wuyan with 5 cells, and every other kind uses qiyan with 7.
    table_ = query.Kind == PoemKind::FiveCharacter ? "wuyan" : "qiyan";
    length_ = query.Kind == PoemKind::FiveCharacter ? 5 : 7;
  }
  ~Reference() { sqlite3_close(db_); }

  ReferenceLines Run() {
    // The reading is the character's first pinyin, and the pattern finds cells whose text holds
    // "|reading|".
    const QString reading = lunavex::GetCharacterPinyin(query_.Character, 1);
    const QString readingPattern = QStringLiteral("%|") + EscapeLike(reading) + QStringLiteral("|%");
    QStringList& lines = result_.lines;
    // The first search matches the reading for homophone queries and the character itself
    // otherwise. Progress starts at row 2, and there is no limit.
    Step(query_.Homophone ? readingPattern : u'%' + EscapeLike(query_.Character) + u'%', false, 2, 0);
    // A non-homophone query with 30 lines or fewer is redone by reading, writing the query
    // character over the position.
    if (!query_.Homophone && lines.size() <= 30) {
      lines.clear();
      Step(readingPattern, true, 1, 0);
    }
    // Fewer than 30 lines leads to a last search on the reading's final two letters before "|",
    // capped at 200 lines. For example, "chun" gives "%un|%".
    if (lines.size() < 30) {
      lines.clear();
      Step(u'%' + EscapeLike(reading.right(2)) + QStringLiteral("|%"), !query_.Homophone, 1, 200);
    }
    return result_;
  }

 private:
  // Every row whose cell at the position is LIKE pattern, in id order; the
  // line is the text before "|" of each cell.
  QStringList Rows(const QString& pattern) {
    QStringList rows;
    // SELECT * is used, so the cells are found by column name below.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE \"诗句的字%2\" LIKE ? ESCAPE '\\' ORDER BY id")
                            .arg(QString::fromLatin1(table_))
                            .arg(query_.Position);
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
      result_.error = QString::fromUtf8(sqlite3_errmsg(db_));
      return rows;
    }
    const QByteArray bound = pattern.toUtf8();
    sqlite3_bind_text(statement, 1, bound.constData(), int(bound.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      QString line;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, column));
        // The line joins the columns named 诗句的字1 up to the line length, in the table's column
        // order. Other columns are skipped.
        for (int cell = 1; cell <= length_; ++cell) {
          if (name != QStringLiteral("诗句的字%1").arg(cell)) continue;
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
          // A NULL cell counts as empty, and only the text before "|" is kept.
          line += lunavex::TextBefore(QString::fromUtf8(text ? text : ""), QStringLiteral("|"));
        }
      }
      rows << line;
    }
    sqlite3_finalize(statement);
    return rows;
  }

  void Step(const QString& pattern, bool overwrite, int firstProgressRow, int limit) {
    const QStringList rows = Rows(pattern);
    const int count = int(rows.size());
    for (int i = 1; i <= count; ++i) {
      QString line = rows[i - 1];
      // The position is 1-based and is replaced only when it falls inside the line.
      if (overwrite && query_.Position >= 1 && query_.Position <= line.size()) {
        line.replace(query_.Position - 1, 1, query_.Character);
      }
      result_.lines << line;
      // The limit is checked before Report, so the row that reaches the limit reports no progress.
      if (limit > 0 && result_.lines.size() >= limit) break;
      if (i >= firstProgressRow) Report(i, count);
    }
  }

  void Report(int row, int count) {
    const int e = query_.TitleLength, j = query_.CharacterIndex;
    if (e <= 0) return;
    // For example, a title length of 4, character index 2, row 3 of 6: 1/4*100 + (3/6*100)/4 = 25
    // + 12.5, truncated to 37.
    const int value = int(double(j - 1) / e * 100 + (double(row) / count * 100) / e);
    // A value equal to the last one is not recorded again.
    if (value == last_) return;
    last_ = value;
    result_.progress.push_back(value);
  }

  // query_ is a reference, so the query must outlive the Reference. ReferenceCandidateLines keeps
  // it for the whole call.
  const CandidateLineQuery& query_;
  sqlite3* db_ = nullptr;
  const char* table_;
  int length_;
  // Starting at INT_MIN makes sure the first value is always recorded.
  int last_ = INT_MIN;
  ReferenceLines result_;
};

}  // namespace

ReferenceLines ReferenceCandidateLines(const QString& databasePath, const CandidateLineQuery& query) {
  // The temporary Reference closes its database when this statement ends, after the result has
  // been copied out.
  return Reference(databasePath, query).Run();
}

}  // namespace testing_support
