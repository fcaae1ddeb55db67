#include "generation/candidate_file.h"

#include <QFile>
#include <QSaveFile>

#include "generation/shuffle.h"
#include "platform/gbk.h"

namespace lunavex {

QString CandidateFilePath(const QString& folder, int n) {
  return folder + QStringLiteral("返回诗句集") + QString::number(n) +
         QStringLiteral(".txt");
}

bool WriteCandidateFile(const QString& folder, int n, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  bool encoded = true;
  const QByteArray bytes = gbk::Encode(text, &encoded);

  QSaveFile file(CandidateFilePath(folder, n));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit() && encoded;
}

QStringList ReadCandidateFile(const QString& folder, int n) {
  QFile file(CandidateFilePath(folder, n));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return SplitCrlfLines(gbk::Decode(file.readAll()));
}

void DeleteCandidateFiles(const QString& folder, int first, int last) {
  for (int n = first; n <= last; ++n) QFile::remove(CandidateFilePath(folder, n));
}

}  // namespace lunavex
