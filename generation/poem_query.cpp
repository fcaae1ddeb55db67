#include "generation/poem_query.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <algorithm>
#include <climits>

#include "app/core/text_helpers.h"
#include "platform/database.h"
#include "platform/gbk.h"
#include "platform/pinyin.h"
#include "platform/pinyin_table.h"

namespace lunavex {

namespace {

constexpr int kFewLines = 30;        // this many or fewer: the pinyin fallback runs
constexpr int kSoundAlikeLimit = 200;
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

QString EscapeLike(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
    escaped += c;
  }
  return escaped;
}

CellCondition Like(const QString& column, const QString& pattern) {
  return {column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern}};
}

// The column holds one of the cells "Y|reading|" of the characters Y whose
// reading 1 is one of the readings. Cells hold reading 1 of their character,
// so this is every cell whose pinyin is one of them.
CellCondition CellOfReadings(const QString& column, QStringList readings) {
  std::sort(readings.begin(), readings.end());
  QVariantList values;
  for (const QString& reading : readings) {
    for (const QChar y : CharactersByReading1().value(reading)) {
      values.append(QString(y) + u'|' + reading + u'|');
    }
  }
  if (values.isEmpty()) return {QStringLiteral("0"), {}};
  const QStringList markers(values.size(), QStringLiteral("?"));
  return {column + QStringLiteral(" IN (") + markers.join(u',') + u')', values};
}

// The cell contains the character. A cell is one hanzi, "|", ASCII pinyin,
// "|": it contains a hanzi c exactly when it starts with c + "|", which is the
// range [c + "|", c + "}").
CellCondition ContainsCharacter(const QString& column, const QString& character, MatchForm form) {
  if (form == MatchForm::Indexed && character.size() == 1 && gbk::IsGb2312Hanzi(character.front())) {
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?"),
            {character + u'|', character + u'}'}};
  }
  return Like(column, u'%' + EscapeLike(character) + u'%');
}

// The cell contains "|" + reading + "|"; an empty reading matches no cell.
CellCondition ContainsReading(const QString& column, const QString& reading, MatchForm form) {
  if (form == MatchForm::Indexed) return CellOfReadings(column, {reading});
  return Like(column, QStringLiteral("%|") + EscapeLike(reading) + QStringLiteral("|%"));
}

// The cell contains letters + "|": its pinyin ends in them (no "|" stands
// right after a hanzi's letters elsewhere). Empty letters match every row.
CellCondition ContainsEnding(const QString& column, const QString& letters, MatchForm form) {
  if (form == MatchForm::LiteralLike) return Like(column, u'%' + EscapeLike(letters) + QStringLiteral("|%"));
  if (letters.isEmpty()) return {};
  QStringList readings;
  const QHash<QString, QList<QChar>>& byReading = CharactersByReading1();
  for (auto it = byReading.cbegin(); it != byReading.cend(); ++it) {
    if (it.key().endsWith(letters)) readings.append(it.key());
  }
  return CellOfReadings(column, readings);
}

// One query call: the table and columns, the character written over the
// position, and the progress within the title.
class CandidateQuery {
 public:
  CandidateQuery(DatabaseConnection& db, int kind, const QString& character, int position,
                 int titleLength, int characterIndex, const QueryProgress& progress)
      : character_(character), position_(position), titleLength_(titleLength),
        characterIndex_(characterIndex), progress_(progress) {
    records_.Bind(db);
    records_.SetQuiet(true);
    table_ = kind == 0 ? QStringLiteral("wuyan") : QStringLiteral("qiyan");
    const int length = kind == 0 ? 5 : 7;
    for (int i = 1; i <= length; ++i) cells_.append(QStringLiteral("诗句的字%1").arg(i));
  }

  QString Column() const { return u'"' + QStringLiteral("诗句的字%1").arg(position_) + u'"'; }
  QString Error() const { return error_; }

  // Reads the rows of the condition in id order into lines. With a limit the
  // reading stops at that many lines, and the record count (the progress
  // divisor) is still that of every matching row: counted by the database in
  // the same statement when countAll is set, else by reading them all.
  void Run(const CellCondition& condition, bool overwrite, int firstProgressRow, int limit,
           bool countAll, QStringList& lines) {
    const QString where = condition.sql.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition.sql;
    QString sql = QStringLiteral("SELECT *");
    QVariantList values;
    if (countAll) {
      sql += QStringLiteral(", (SELECT count(*) FROM ") + table_ + where + QStringLiteral(") AS ") + kCountField;
      values += condition.values;
    }
    sql += QStringLiteral(" FROM ") + table_ + where + QStringLiteral(" ORDER BY id");
    values += condition.values;
    if (countAll) sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (!records_.Open(sql, kSqlText, values)) {
      error_ = records_.LastError();
      return;
    }
    const int count = countAll ? (records_.Eof() ? 0 : int(records_.ReadInteger(kCountField)))
                               : records_.RecordCount();
    for (int i = 1; i <= count && !records_.Eof(); ++i) {
      lines.append(ReadLine(overwrite));
      if (limit > 0 && lines.size() >= limit) break;
      if (i >= firstProgressRow) ReportProgress(i, count);
      records_.MoveNext();
    }
    records_.Close();
  }

 private:
  QString ReadLine(bool overwrite) const {
    QString line;
    for (const QString& cell : cells_) line += TextBefore(records_.ReadText(cell), QStringLiteral("|"));
    if (overwrite && position_ >= 1 && position_ <= line.size()) line.replace(position_ - 1, 1, character_);
    return line;
  }

  void ReportProgress(int row, int count) {
    if (!progress_ || titleLength_ <= 0) return;
    const double e = titleLength_;
    const double exact = double(characterIndex_ - 1) / e * 100 + (double(row) / count * 100) / e;
    const int value = int(exact);
    if (value == lastProgress_) return;
    lastProgress_ = value;
    progress_(value);
  }

  RecordSet records_;
  QString table_;
  QStringList cells_;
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

void QueryCandidateLines(DatabaseConnection& db, int kind, const QString& character, int position,
                         QStringList& lines, int titleLength, int characterIndex, bool homophone,
                         const QueryProgress& progress, QString* queryError, MatchForm form) {
  lines.clear();
  CandidateQuery query(db, kind, character, position, titleLength, characterIndex, progress);
  const QString column = query.Column();
  const QString reading = GetCharacterPinyin(character, 1);

  query.Run(homophone ? ContainsReading(column, reading, form) : ContainsCharacter(column, character, form),
            false, 2, 0, false, lines);
  if (!homophone && lines.size() <= kFewLines) {
    lines.clear();
    query.Run(ContainsReading(column, reading, form), true, 1, 0, false, lines);
  }
  if (lines.size() < kFewLines) {
    lines.clear();
    query.Run(ContainsEnding(column, reading.right(2), form), !homophone, 1, kSoundAlikeLimit,
              form == MatchForm::Indexed, lines);
  }
  if (queryError) *queryError = query.Error();
}

}  // namespace lunavex
