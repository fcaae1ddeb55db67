#include "updater/verified_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>

namespace lunavex {
namespace {

constexpr int kTransferTimeoutMs = 30000;
constexpr qint64 kMaxDigestFileBytes = 4096;

bool IsHexDigest(const QByteArray& word) {
  if (word.size() != 64) return false;
  for (char c : word) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

VerifiedDownload::VerifiedDownload(const QString& address, const QString& targetFolder, QObject* parent)
    : QObject(parent), address_(address), folder_(targetFolder),
      manager_(std::make_unique<QNetworkAccessManager>()) {}

VerifiedDownload::~VerifiedDownload() {
  // Replies belong to the manager; a file never committed is removed.
  if (file_) file_->cancelWriting();
}

void VerifiedDownload::AddCaCertificates(const QList<QSslCertificate>& certificates) {
  extraCas_ += certificates;
}

QString VerifiedDownload::TargetPath(const QString& folder, const QUrl& address) {
  QString name = address.fileName(QUrl::FullyDecoded);
  name.replace(u'/', u'_').replace(u'\\', u'_');
  while (name.startsWith(u'.')) name.remove(0, 1);
  if (name.isEmpty()) name = QStringLiteral("download");
  const QFileInfo info(name);
  const QString stem = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
  const QString suffix = info.completeBaseName().isEmpty() || info.suffix().isEmpty()
                             ? QString() : u'.' + info.suffix();
  const QDir dir(folder);
  QString candidate = dir.filePath(name);
  for (int n = 1; QFileInfo::exists(candidate); ++n) {
    candidate = dir.filePath(QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(suffix));
  }
  return candidate;
}

QByteArray VerifiedDownload::ParseDigestFile(const QByteArray& text) {
  const QList<QByteArray> words = text.simplified().split(' ');
  if (words.isEmpty()) return {};
  QByteArray word = words.first();
  if (word.startsWith('\\')) word.remove(0, 1);  // sha256sum marks escaped names so
  return IsHexDigest(word) ? word.toLower() : QByteArray();
}

QNetworkReply* VerifiedDownload::Get(const QUrl& url) {
  QNetworkRequest request(url);
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!extraCas_.isEmpty()) ssl.addCaCertificates(extraCas_);
  request.setSslConfiguration(ssl);
  // A redirect may not leave the host or fall back to plain http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setTransferTimeout(kTransferTimeoutMs);
  return manager_->get(request);
}

void VerifiedDownload::Start() {
  if (running_) return;
  running_ = true;
  const QUrl url(address_, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
    // Finished is always delivered after Start returns.
    const QString message = QStringLiteral("下载地址不是有效的HTTPS地址，为安全起见不予下载：\n%1").arg(address_);
    QTimer::singleShot(0, this, [this, message] { Fail(message); });
    return;
  }
  digestReply_ = Get(QUrl(address_ + QStringLiteral(".sha256"), QUrl::StrictMode));
  connect(digestReply_, &QNetworkReply::finished, this, &VerifiedDownload::OnDigestFinished);
}

void VerifiedDownload::Cancel() {
  if (!running_) return;
  Fail(QStringLiteral("下载已取消。"));
}

QString VerifiedDownload::ReplyFailure(QNetworkReply* reply) const {
  switch (reply->error()) {
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("无法验证服务器的安全证书，下载已停止：%1").arg(reply->errorString());
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
      return QStringLiteral("服务器把下载转到了别的地址，为安全起见不予下载：%1").arg(reply->errorString());
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("下载超时或被中断。");
    default:
      break;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status != 0 && status != 200) return QStringLiteral("服务器回答了错误 %1：%2").arg(status).arg(reply->url().toString());
  return QStringLiteral("网络错误：%1").arg(reply->errorString());
}

void VerifiedDownload::OnDigestFinished() {
  QNetworkReply* reply = std::exchange(digestReply_, nullptr);
  if (reply == nullptr) return;
  reply->deleteLater();
  if (!running_) return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    Fail(QStringLiteral("无法取得校验文件 (.sha256)，下载已停止。\n%1").arg(ReplyFailure(reply)));
    return;
  }
  expectedDigest_ = ParseDigestFile(reply->read(kMaxDigestFileBytes));
  if (expectedDigest_.isEmpty()) {
    Fail(QStringLiteral("校验文件 (.sha256) 中没有SHA-256摘要，下载已停止。"));
    return;
  }
  StartFileDownload();
}

void VerifiedDownload::StartFileDownload() {
  if (!QDir().mkpath(folder_)) {
    Fail(QStringLiteral("无法创建下载文件夹：%1").arg(QDir::toNativeSeparators(folder_)));
    return;
  }
  const QString path = TargetPath(folder_, QUrl(address_));
  file_ = std::make_unique<QSaveFile>(path);
  if (!file_->open(QIODevice::WriteOnly)) {
    file_.reset();
    Fail(QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path)));
    return;
  }
  hash_.reset();
  writeFailed_ = false;
  fileReply_ = Get(QUrl(address_, QUrl::StrictMode));
  connect(fileReply_, &QNetworkReply::readyRead, this, &VerifiedDownload::OnFileData);
  connect(fileReply_, &QNetworkReply::downloadProgress, this, &VerifiedDownload::ProgressChanged);
  connect(fileReply_, &QNetworkReply::finished, this, &VerifiedDownload::OnFileFinished);
}

void VerifiedDownload::OnFileData() {
  if (fileReply_ == nullptr || !file_) return;
  const QByteArray chunk = fileReply_->readAll();
  hash_.addData(chunk);
  if (!writeFailed_ && file_->write(chunk) != chunk.size()) {
    writeFailed_ = true;
    fileReply_->abort();
  }
}

void VerifiedDownload::OnFileFinished() {
  QNetworkReply* reply = fileReply_;
  if (reply == nullptr) return;
  OnFileData();
  fileReply_ = nullptr;
  reply->deleteLater();
  if (!running_) return;
  const QString path = file_ ? file_->fileName() : QString();
  if (writeFailed_) {
    Fail(QStringLiteral("无法写入文件：%1").arg(QDir::toNativeSeparators(path)));
    return;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    Fail(ReplyFailure(reply));
    return;
  }
  if (hash_.result().toHex() != expectedDigest_) {
    Fail(QStringLiteral("下载的文件与发布的SHA-256摘要不符，文件可能已损坏或被篡改，已删除。"));
    return;
  }
  if (!file_->commit()) {
    file_.reset();
    Fail(QStringLiteral("无法保存文件：%1").arg(QDir::toNativeSeparators(path)));
    return;
  }
  file_.reset();
  savedPath_ = path;
  running_ = false;
  emit Finished(true, path);
}

void VerifiedDownload::Fail(const QString& message) {
  if (!running_) return;
  running_ = false;
  for (QNetworkReply** reply : {&digestReply_, &fileReply_}) {
    if (QNetworkReply* r = std::exchange(*reply, nullptr)) {
      r->disconnect(this);
      r->abort();
      r->deleteLater();
    }
  }
  if (file_) {
    file_->cancelWriting();
    file_.reset();
  }
  emit Finished(false, message);
}

}  // namespace lunavex
