#include "generation/poem_query.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QVariantList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "generation/acrostic_mode.h"
#include "platform/database.h"
#include "platform/gbk.h"
#include "platform/pinyin.h"
#include "platform/pinyin_table.h"

namespace lunavex {

namespace {

constexpr int kFewLines = 30;  // this many or fewer: the pinyin fallback runs
constexpr int kSoundAlikeLimit = 200;
// From this many matching rows on, a limited step reads the table in id
// order: the first rows come soon, and sorting them all costs more.
constexpr int kScanFrom = 1000;
const QString kCountField = QStringLiteral("match_count");

// A condition on one cell column with its bound values; an empty text is
// every row.
struct CellCondition {
  QString sql;
  QVariantList values;
};

// The GB2312 hanzi of each reading 1, in code order.
const QHash<QString, QList<QChar>>& CharactersByReading1() {
  static const QHash<QString, QList<QChar>> table = [] {
    QHash<QString, QList<QChar>> byReading;
    const QHash<QChar, QString>& all = pinyin::AllReadings1();
    for (auto it = all.cbegin(); it != all.cend(); ++it) byReading[it.value()].append(it.key());
    for (QList<QChar>& characters : byReading) std::sort(characters.begin(), characters.end());
    return byReading;
  }();
  return table;
}

// The character of a cell, the expression the per-column indexes hold.
QString CellCharacter(const QString& column) { return QStringLiteral("substr(") + column + QStringLiteral(", 1, 1)"); }

// The column holds a cell "Y|reading|" of a character Y whose reading 1 is one
// of the readings. Cells hold reading 1 of their character, so this is every
// cell whose pinyin is one of them, and the index on the character finds them.
// The characters are bound as one JSON array (hanzi need no escapes): a list
// of many markers costs more to parse than the query costs to run.
CellCondition CellOfReadings(const QString& column, const QStringList& readings) {
  QString characters;
  for (const QString& reading : readings) {
    for (const QChar y : CharactersByReading1().value(reading)) {
      characters += characters.isEmpty() ? u'[' : u',';
      characters += u'"';
      characters += y;
      characters += u'"';
    }
  }
  if (characters.isEmpty()) return {QStringLiteral("0"), {}};
  return {CellCharacter(column) + QStringLiteral(" IN (SELECT value FROM json_each(?))"), {characters + u']'}};
}

// The cell contains the character. A cell is one hanzi, "|", ASCII pinyin,
// "|": it contains a hanzi c exactly when its first character is c. Other
// text can only be part of the pinyin or the bars; ASCII letters match
// without case.
CellCondition ContainsCharacter(const QString& column, const QString& character) {
  if (character.size() == 1 && gbk::IsGb2312Hanzi(character.front())) {
    return {CellCharacter(column) + QStringLiteral(" = ?"), {character}};
  }
  return {QStringLiteral("instr(lower(") + column + QStringLiteral("), lower(?)) > 0"), {character}};
}

// The cell contains "|" + reading + "|"; an empty reading matches no cell.
CellCondition ContainsReading(const QString& column, const QString& reading) {
  return CellOfReadings(column, {reading});
}

// The cell's text contains letters + "|" (without case), checked row by row
// (for reading many rows in id order).
CellCondition ContainsEndingByScan(const QString& column, const QString& letters) {
  return {QStringLiteral("instr(lower(") + column + QStringLiteral("), lower(?)) > 0"), {letters + u'|'}};
}

// The cell contains letters + "|": its pinyin ends in them (no "|" stands
// right after a hanzi's letters elsewhere). Empty letters match every row.
CellCondition ContainsEnding(const QString& column, const QString& letters) {
  if (letters.isEmpty()) return {};
  QStringList readings;
  const QHash<QString, QList<QChar>>& byReading = CharactersByReading1();
  for (auto it = byReading.cbegin(); it != byReading.cend(); ++it) {
    if (it.key().endsWith(letters)) readings.append(it.key());
  }
  return CellOfReadings(column, readings);
}

// The progress value of row `row` of `count` rows while character j of e is
// read, before truncation.
double ProgressAt(int j, int e, int row, double count) {
  return double(j - 1) / e * 100 + (double(row) / count * 100) / e;
}

// A count from which rows 1..lastRow all give the same progress value as with
// any larger count (the value of infinitely many rows): the step then needs
// to know only that there are at least that many rows. 0 when only the exact
// count will do.
int CountBound(int j, int e, int lastRow) {
  constexpr double kLargest = 1e8;
  if (e <= 0 || lastRow < 1) return kScanFrom;
  const double base = ProgressAt(j, e, 1, std::numeric_limits<double>::infinity());
  if (!(base >= 0)) return 0;
  const double gap = std::floor(base) + 1 - base;
  if (!(gap > 1e-9)) return 0;
  // The values only grow as the count shrinks, and ops on doubles keep that
  // order: the value at lastRow with the bound decides.
  for (double bound = std::ceil(lastRow * 100.0 / e / gap) + 1; bound <= kLargest; bound *= 2) {
    if (int(ProgressAt(j, e, lastRow, bound)) == int(base)) return std::max(int(bound), kScanFrom);
  }
  return 0;
}

// One query call: the table and columns, the character written over the
// position, and the progress within the title.
class QueryRun {
 public:
  QueryRun(DatabaseConnection& db, const CandidateLineQuery& query)
      : character_(query.Character),
        position_(query.Position),
        titleLength_(query.TitleLength),
        characterIndex_(query.CharacterIndex),
        progress_(query.Progress) {
    records_.Bind(db);
    records_.SetQuiet(true);
    table_ = query.Kind == PoemKind::FiveCharacter ? QStringLiteral("wuyan") : QStringLiteral("qiyan");
    const int length = LineLengthOfKind(query.Kind);
    QStringList quoted;
    for (int i = 1; i <= length; ++i) {
      cells_.append(QStringLiteral("诗句的字%1").arg(i));
      quoted.append(u'"' + cells_.back() + u'"');
    }
    selected_ = quoted.join(QStringLiteral(", "));
  }

  QString Column() const { return u'"' + QStringLiteral("诗句的字%1").arg(position_) + u'"'; }
  QString Error() const { return error_; }

  // Reads the rows of the condition in id order into lines, stopping at
  // limit lines (0: no limit); the record count is that of every matching row.
  void Run(const CellCondition& condition, bool overwrite, int firstProgressRow, int limit, QStringList& lines) {
    if (!Open(RowsQuery(condition), condition.values)) return;
    ReadRows(records_.RecordCount(), overwrite, firstProgressRow, limit, lines);
  }

  // The same for a limited step, reading only limit rows: the database counts
  // the matching rows first (up to the count from which the progress no
  // longer depends on it), and reads them by the index when they are few, or
  // by byScan, an equal condition checked row by row in id order, when they
  // are many and so come soon.
  void RunLimited(const CellCondition& condition, const CellCondition& byScan, bool overwrite, int limit,
                  QStringList& lines) {
    const int bound = CountBound(characterIndex_, titleLength_, limit - 1);
    const QString counted = QStringLiteral("SELECT 1 FROM ") + table_ + Where(condition) +
                            (bound > 0 ? QStringLiteral(" LIMIT %1").arg(bound) : QString());
    if (!Open(QStringLiteral("SELECT count(*) AS ") + kCountField + QStringLiteral(" FROM (") + counted + u')',
              condition.values)) {
      return;
    }
    const int count = int(records_.ReadInteger(kCountField));
    records_.Close();
    const CellCondition& rows = count >= kScanFrom ? byScan : condition;
    if (!Open(RowsQuery(rows) + QStringLiteral(" LIMIT %1").arg(limit), rows.values)) return;
    ReadRows(count, overwrite, 1, limit, lines);
  }

 private:
  static QString Where(const CellCondition& condition) {
    return condition.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.sql;
  }

  QString RowsQuery(const CellCondition& condition) const {
    return QStringLiteral("SELECT ") + selected_ + QStringLiteral(" FROM ") + table_ + Where(condition) +
           QStringLiteral(" ORDER BY id");
  }

  bool Open(const QString& sql, const QVariantList& values) {
    if (!records_.Open(sql, RecordSource::SqlText, values)) {
      error_ = records_.LastError();
      return false;
    }
    cellFields_.clear();
    for (const QString& cell : cells_) cellFields_.push_back(records_.FieldIndex(cell));
    return true;
  }

  // Rows 1..count in order, each line appended; the bar is set from
  // firstProgressRow on, except for the row that reaches the limit.
  void ReadRows(int count, bool overwrite, int firstProgressRow, int limit, QStringList& lines) {
    lines.reserve(lines.size() + std::min(count, limit > 0 ? limit : count));
    for (int i = 1; i <= count && !records_.Eof(); ++i) {
      lines.append(ReadLine(overwrite));
      if (limit > 0 && lines.size() >= limit) break;
      if (i >= firstProgressRow) ReportProgress(i, count);
      records_.MoveNext();
    }
    records_.Close();
  }

  // The line of the current row: the text before the first "|" of each cell
  // (nothing for a cell without one), cut from the UTF-8 bytes, where "|" is
  // never part of a character.
  QString ReadLine(bool overwrite) {
    lineBytes_.clear();
    for (const int field : cellFields_) {
      const QByteArrayView cell = records_.ReadUtf8(field);
      const qsizetype bar = cell.indexOf('|');
      if (bar > 0) lineBytes_.append(cell.data(), size_t(bar));
    }
    QString line = QString::fromUtf8(lineBytes_.data(), qsizetype(lineBytes_.size()));
    if (overwrite && position_ >= 1 && position_ <= line.size()) line.replace(position_ - 1, 1, character_);
    return line;
  }

  void ReportProgress(int row, int count) {
    if (!progress_ || titleLength_ <= 0) return;
    const int value = int(ProgressAt(characterIndex_, titleLength_, row, count));
    if (value == lastProgress_) return;
    lastProgress_ = value;
    progress_(value);
  }

  RecordSet records_;
  QString table_;
  QStringList cells_;
  std::vector<int> cellFields_;  // the cells' places in the open record set
  std::string lineBytes_;
  QString selected_;
  QString character_;
  int position_;
  int titleLength_;
  int characterIndex_;
  const QueryProgress& progress_;
  int lastProgress_ = INT_MIN;
  QString error_;
};

}  // namespace

QString GetCharacterPinyin(const QString& character, int reading) {
  if (character.isEmpty() || !gbk::IsGb2312Hanzi(character.front())) return QString();
  if (character == QStringLiteral("您")) return QStringLiteral("ning");
  return pinyin::GetPinyin(character, reading == 0 ? 1 : reading);
}

CandidateLines QueryCandidateLines(DatabaseConnection& db, const CandidateLineQuery& request) {
  CandidateLines result;
  QStringList& lines = result.Lines;
  QueryRun query(db, request);
  const QString column = query.Column();
  const QString reading = GetCharacterPinyin(request.Character, 1);
  const bool homophone = request.Homophone;

  query.Run(homophone ? ContainsReading(column, reading) : ContainsCharacter(column, request.Character), false, 2, 0,
            lines);
  if (!homophone && lines.size() <= kFewLines) {
    lines.clear();
    query.Run(ContainsReading(column, reading), true, 1, 0, lines);
  }
  if (lines.size() < kFewLines) {
    lines.clear();
    const QString letters = reading.right(2);
    query.RunLimited(ContainsEnding(column, letters), ContainsEndingByScan(column, letters), !homophone,
                     kSoundAlikeLimit, lines);
  }
  result.Error = query.Error();
  return result;
}

qint64 CountPoemLines(DatabaseConnection& db, PoemKind kind) {
  RecordSet records;
  records.Bind(db);
  records.SetQuiet(true);
  records.SetScanning(true);
  const QString table = kind == PoemKind::FiveCharacter ? QStringLiteral("wuyan") : QStringLiteral("qiyan");
  if (!records.Open(QStringLiteral("SELECT count(*) AS ") + kCountField + QStringLiteral(" FROM ") + table,
                    RecordSource::SqlText)) {
    return -1;
  }
  return records.ReadInteger(kCountField);
}

}  // namespace lunavex
