#include "generation/candidate_file.h"

#include <QFile>
#include <QSaveFile>

#include "core/globals.h"
#include "generation/shuffle.h"
#include "platform/gbk.h"

namespace lunavex {

QString CandidateFilePath(int n) {
  return Globals().DataFolder + QStringLiteral("返回诗句集") + QString::number(n) +
         QStringLiteral(".txt");
}

bool WriteCandidateFile(int n, const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  bool encoded = true;
  const QByteArray bytes = gbk::Encode(text, &encoded);

  QSaveFile file(CandidateFilePath(n));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit() && encoded;
}

QStringList ReadCandidateFile(int n) {
  QFile file(CandidateFilePath(n));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return SplitCrlfLines(gbk::Decode(file.readAll()));
}

void DeleteCandidateFiles(int first, int last) {
  for (int n = first; n <= last; ++n) QFile::remove(CandidateFilePath(n));
}

}  // namespace lunavex
