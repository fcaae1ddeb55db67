#include "platform/ini.h"

#include <cerrno>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/checked_file.h"
#include "platform/gbk.h"

namespace lunavex::ini {

namespace {

// One line of the file: its bytes as they stand (terminator included), so
// that a rewrite keeps every line it does not change byte for byte.
struct Line {
  QByteArray raw;
  enum Kind { kOther, kSection, kKey } kind = kOther;
  QString name;   // section or key name, trimmed
  QString value;  // key value, trimmed
};

QString LineText(const QByteArray& raw) {
  QByteArray body = raw;
  while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
  return gbk::Decode(body);
}

Line ParseLine(const QByteArray& raw) {
  Line line;
  line.raw = raw;
  const QString text = LineText(raw).trimmed();
  if (text.startsWith(u'[')) {
    const qsizetype close = text.lastIndexOf(u']');
    if (close > 0) {
      line.kind = Line::kSection;
      line.name = text.mid(1, close - 1).trimmed();
    }
    return line;
  }
  if (text.startsWith(u';')) return line;
  const qsizetype equals = text.indexOf(u'=');
  if (equals <= 0) return line;
  line.kind = Line::kKey;
  line.name = text.left(equals).trimmed();
  line.value = text.mid(equals + 1).trimmed();
  return line;
}

std::vector<Line> SplitLines(const QByteArray& bytes) {
  std::vector<Line> lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    end = end < 0 ? bytes.size() : end + 1;
    lines.push_back(ParseLine(bytes.mid(start, end - start)));
    start = end;
  }
  return lines;
}

bool SameName(const QString& a, const QString& b) { return gbk::AsciiLower(a) == gbk::AsciiLower(b); }

// Index of the first section header named section, or -1.
int FindSection(const std::vector<Line>& lines, const QString& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::kSection && SameName(lines[i].name, section)) return int(i);
  }
  return -1;
}

// Index of the first line of key in the section starting at header, or -1.
int FindKey(const std::vector<Line>& lines, int header, const QString& key) {
  for (size_t i = size_t(header) + 1; i < lines.size(); ++i) {
    if (lines[i].kind == Line::kSection) break;
    if (lines[i].kind == Line::kKey && SameName(lines[i].name, key)) return int(i);
  }
  return -1;
}

bool HasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

}  // namespace

bool CanWriteProfileString(const QString& section, const QString& key, const QString& value) {
  const QString s = section.trimmed();
  const QString k = key.trimmed();
  if (s.isEmpty() || k.isEmpty()) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (s.contains(u']') || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'[')) return false;
  return gbk::CanEncode(section) && gbk::CanEncode(key) && gbk::CanEncode(value);
}

namespace {

QByteArray KeyLine(const QString& key, const QString& value) {
  return gbk::Encode(key.trimmed() + u'=' + value) + "\r\n";
}

// Serialises the profile writes of this process, so that two writers never
// lose each other's key.
std::mutex& WriteMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

QString ReadProfileString(const QString& path, const QString& section, const QString& key,
                          const QString& defaultValue) {
  if (path.isEmpty() || section.trimmed().isEmpty() || key.trimmed().isEmpty()) return defaultValue;
  const FileReadResult file = ReadFileChecked(path);
  if (!file.Read()) return defaultValue;
  return ReadProfileStringFromBytes(file.Bytes, section, key, defaultValue);
}

QString ReadProfileStringFromBytes(const QByteArray& bytes, const QString& section, const QString& key,
                                   const QString& defaultValue) {
  if (section.trimmed().isEmpty() || key.trimmed().isEmpty()) return defaultValue;
  const std::vector<Line> lines = SplitLines(bytes);
  const int header = FindSection(lines, section.trimmed());
  if (header < 0) return defaultValue;
  const int at = FindKey(lines, header, key.trimmed());
  return at < 0 ? defaultValue : lines[size_t(at)].value;
}

bool WriteProfileString(const QString& path, const QString& section, const QString& key, const QString& value) {
  return WriteProfileStringChecked(path, section, key, value).Written;
}

FileWriteResult WriteProfileStringChecked(const QString& path, const QString& section, const QString& key,
                                          const QString& value) {
  return WriteProfileStringsChecked(path, section, {{key, value}});
}

namespace {

// Sets key = value in lines, as one WriteProfileString would.
void SetKey(std::vector<Line>& lines, const QString& section, const QString& key, const QString& value) {
  const int header = FindSection(lines, section.trimmed());
  if (header < 0) {
    if (!lines.empty() && !lines.back().raw.endsWith('\n')) lines.back().raw += "\r\n";
    lines.push_back(ParseLine(gbk::Encode(u'[' + section.trimmed() + u']') + "\r\n"));
    lines.push_back(ParseLine(KeyLine(key, value)));
  } else if (const int at = FindKey(lines, header, key.trimmed()); at >= 0) {
    // The key keeps its spelling in the file; only its value changes.
    lines[size_t(at)].raw = KeyLine(lines[size_t(at)].name, value);
  } else {
    // After the section's last non-blank line.
    int last = header;
    for (size_t i = size_t(header) + 1; i < lines.size() && lines[i].kind != Line::kSection; ++i) {
      if (!LineText(lines[i].raw).trimmed().isEmpty()) last = int(i);
    }
    if (!lines[size_t(last)].raw.endsWith('\n')) lines[size_t(last)].raw += "\r\n";
    lines.insert(lines.begin() + last + 1, ParseLine(KeyLine(key, value)));
  }
}

}  // namespace

FileWriteResult WriteProfileStringsChecked(const QString& path, const QString& section,
                                           const QList<std::pair<QString, QString>>& keys) {
  return ProfileFile(path).Write(section, keys);
}

ProfileFile::ProfileFile(const QString& path, qint64 maxBytes) : path_(path), maxBytes_(maxBytes) { Load(); }

// The stamp is taken before the read: a change in between reads the file
// once more at the next write, never less.
void ProfileFile::Load() {
  stamp_ = StampOfFile(path_);
  file_ = path_.isEmpty() ? FileReadResult{FileReadStatus::Missing, {}, ENOENT, {}} : ReadFileChecked(path_, maxBytes_);
}

QString ProfileFile::Read(const QString& section, const QString& key, const QString& defaultValue) const {
  if (!file_.Read()) return defaultValue;
  return ReadProfileStringFromBytes(file_.Bytes, section, key, defaultValue);
}

FileWriteResult ProfileFile::Write(const QString& section, const QList<std::pair<QString, QString>>& keys) {
  FileWriteResult refused;
  refused.Error = EINVAL;
  refused.Reason = QStringLiteral("设置的名称或内容无法写入设置文件");
  if (path_.isEmpty() || keys.isEmpty()) return refused;
  for (const auto& [key, value] : keys) {
    if (!CanWriteProfileString(section, key, value)) return refused;
  }
  std::lock_guard<std::mutex> lock(WriteMutex());
  if (StampOfFile(path_) != stamp_) Load();
  // Never replace a file that could not be read.
  if (!file_.Read() && file_.Status != FileReadStatus::Missing) {
    refused.Error = file_.Error;
    refused.Reason = file_.Reason;
    return refused;
  }
  std::vector<Line> lines = SplitLines(file_.Bytes);
  for (const auto& [key, value] : keys) SetKey(lines, section, key, value);

  QByteArray bytes;
  for (const Line& line : lines) bytes += line.raw;
  // Replaced only once the new bytes are on the disk: a full disk keeps the old file.
  const FileWriteResult written = WriteFileChecked(path_, bytes, FileDurability::Kept);
  if (written) {
    file_ = FileReadResult{FileReadStatus::Read, bytes, 0, {}};
    stamp_ = StampOfFile(path_);
  }
  return written;
}

}  // namespace lunavex::ini
