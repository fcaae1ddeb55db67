#pragma once
// Downloads one file over HTTPS into a folder and keeps it only when its
// SHA-256 digest matches the one published at the address + ".sha256" on
// the same host. The file is streamed to a temporary file in the folder,
// which takes the kept name only once all of it is known to be on disk; an
// existing name (a dangling link too) is never written through or replaced.
// The file is never opened, installed or run. On any failure nothing of it
// stays on disk.
#include <QCryptographicHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace lunavex {

class VerifiedDownload : public QObject {
  Q_OBJECT

 public:
  VerifiedDownload(const QString& address, const QString& targetFolder, QObject* parent = nullptr);
  ~VerifiedDownload() override;

  // Authorities trusted beside the system's (a private server's own).
  void AddCaCertificates(const QList<QSslCertificate>& certificates);

  // Starts the download; Finished follows exactly once.
  void Start();
  // Stops a download under way; it finishes as failed.
  void Cancel();

  bool Running() const { return running_; }

  // The file name kept in folder for address: the address's last path
  // segment without separators, "(n)" added before the extension while
  // anything of that name exists (a link, dangling or not, included).
  static QString TargetPath(const QString& folder, const QUrl& address);

  // The digest file is read up to this size; a longer one is refused.
  static constexpr qint64 kMaxDigestFileBytes = 4096;

  // The digest of a ".sha256" file: its first word, 64 hex digits, in lower
  // case; "" when it holds none.
  static QByteArray ParseDigestFile(const QByteArray& text);

 signals:
  void ProgressChanged(qint64 received, qint64 total);
  // ok: the file was kept and message is its path; otherwise message says why.
  void Finished(bool ok, const QString& message);

 private:
  void StartFileDownload();
  void OnDigestData();
  void OnDigestFinished();
  void OnFileData();
  void OnFileFinished();
  // Makes the written bytes durable and gives them the kept name.
  bool KeepFile(QString* failure);
  void Fail(const QString& message);
  QNetworkReply* Get(const QUrl& url);
  QString ReplyFailure(QNetworkReply* reply) const;

  QString address_;
  QString folder_;
  QList<QSslCertificate> extraCas_;
  std::unique_ptr<QNetworkAccessManager> manager_;
  QNetworkReply* digestReply_ = nullptr;
  QNetworkReply* fileReply_ = nullptr;
  std::unique_ptr<QTemporaryFile> file_;
  QByteArray digestText_;
  bool digestTooLarge_ = false;
  qint64 written_ = 0;
  QCryptographicHash hash_{QCryptographicHash::Sha256};
  QByteArray expectedDigest_;
  QString savedPath_;
  bool running_ = false;
  bool writeFailed_ = false;
};

}  // namespace lunavex
