/*
 * Downloads a file in two HTTPS steps and keeps it only when its SHA-256 digest matches. Start
 * checks the address and fetches address + ".sha256" with a size cap. OnDigestFinished parses the
 * expected digest and then calls StartFileDownload, which streams the body into a temporary file
 * in the folder while hashing it. OnFileFinished checks the HTTP status and the digest, and
 * KeepFile syncs the file to disk and renames it to a free name without replacing anything. Fail
 * is the one failure path: it aborts both replies, removes the temporary file and emits Finished,
 * and running_ makes Finished come once per Start.
 */
#include "updater/verified_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace lunavex {
namespace {

// Qt aborts a transfer that exchanges no data for this long, and the reply then ends with
// OperationCanceledError.
constexpr int kTransferTimeoutMs = 30000;
// What the network layer may hold for the file before it is written.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// Names tried before the kept file gives up on a folder that fills up.
constexpr int kMaxNameTries = 1000;

// True when anything is at path, a link (dangling or not) included.
bool NameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

// Gives from the name target, only when nothing is there: a link at target
// is neither followed nor replaced. False with errno EEXIST when taken.
bool RenameNoReplace(const QString& from, const QString& target) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray dest = QFile::encodeName(target);
  // RENAME_NOREPLACE fails with EEXIST when anything, a link included, already has the target
  // name, and the check and the rename happen as one step; EINVAL or ENOSYS mean the kernel or
  // file system lacks the flag.
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, dest.constData(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link fails on any
  // existing name as well.
  if (::link(source.constData(), dest.constData()) != 0) return false;
  ::unlink(source.constData());
  return true;
}

bool IsHexDigest(const QByteArray& word) {
  // Exactly 64 hex characters in either case, the 32 bytes of a SHA-256 digest.
  if (word.size() != 64) return false;
  for (char c : word) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

VerifiedDownload::VerifiedDownload(const QString& address, const QString& targetFolder, QObject* parent)
    : QObject(parent), address_(address), folder_(targetFolder), manager_(std::make_unique<QNetworkAccessManager>()) {}

VerifiedDownload::~VerifiedDownload() {
  // Replies belong to the manager; a file never kept is removed with file_.
}

void VerifiedDownload::AddCaCertificates(const QList<QSslCertificate>& certificates) { extraCas_ += certificates; }

QString VerifiedDownload::TargetPath(const QString& folder, const QUrl& address) {
  QString name = address.fileName(QUrl::FullyDecoded);
  // Fully decoded, a segment "a%2Fb" becomes "a/b", so separators are replaced to keep the name
  // inside folder; leading dots go so the name is neither hidden nor "..", which becomes
  // "download".
  name.replace(u'/', u'_').replace(u'\\', u'_');
  while (name.startsWith(u'.')) name.remove(0, 1);
  if (name.isEmpty()) name = QStringLiteral("download");
  const QFileInfo info(name);
  // For "setup.tar.gz" the stem is "setup.tar" and the suffix ".gz", so the second try is
  // "setup.tar(1).gz"; "bashrc" has no suffix and becomes "bashrc(1)".
  const QString stem = info.completeBaseName().isEmpty() ? name : info.completeBaseName();
  const QString suffix =
      info.completeBaseName().isEmpty() || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  const QDir dir(folder);
  QString candidate = dir.filePath(name);
  for (int n = 1; NameTaken(candidate); ++n) {
    candidate = dir.filePath(QStringLiteral("%1(%2)%3").arg(stem).arg(n).arg(suffix));
  }
  return candidate;
}

QByteArray VerifiedDownload::ParseDigestFile(const QByteArray& text) {
  // simplified() collapses all whitespace, so "HEX  *file.iso\n" splits into "HEX" and
  // "*file.iso".
  const QList<QByteArray> words = text.simplified().split(' ');
  if (words.isEmpty()) return {};
  QByteArray word = words.first();
  if (word.startsWith('\\')) word.remove(0, 1);  // sha256sum marks escaped names so
  return IsHexDigest(word) ? word.toLower() : QByteArray();
}

QNetworkReply* VerifiedDownload::Get(const QUrl& url) {
  QNetworkRequest request(url);
  // Starting from the default configuration keeps the system authorities; extra ones are added
  // beside them.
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
  // A second Start while running is ignored; after Finished, running_ is false again.
  if (running_) return;
  running_ = true;
  const QUrl url(address_, QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
    // Finished is always delivered after Start returns.
    const QString message = QStringLiteral("下载地址不是有效的HTTPS地址，为安全起见不予下载：\n%1").arg(address_);
    // If Cancel runs before this timer fires, this Fail finds running_ false and does nothing.
    QTimer::singleShot(0, this, [this, message] { Fail(message); });
    return;
  }
  digestText_.clear();
  digestTooLarge_ = false;
  // The digest address is the file address plus a suffix, so it is on the same host.
  digestReply_ = Get(QUrl(address_ + QStringLiteral(".sha256"), QUrl::StrictMode));
  // One byte over the limit lets an oversized body be detected rather than cut silently.
  digestReply_->setReadBufferSize(kMaxDigestFileBytes + 1);
  connect(digestReply_, &QNetworkReply::metaDataChanged, this, [this] {
    if (digestReply_ == nullptr) return;
    const QVariant length = digestReply_->header(QNetworkRequest::ContentLengthHeader);
    // A declared length over the limit aborts at once; the abort still ends in finished, where
    // digestTooLarge_ picks the message.
    if (length.isValid() && length.toLongLong() > kMaxDigestFileBytes) {
      digestTooLarge_ = true;
      digestReply_->abort();
    }
  });
  connect(digestReply_, &QNetworkReply::readyRead, this, &VerifiedDownload::OnDigestData);
  connect(digestReply_, &QNetworkReply::finished, this, &VerifiedDownload::OnDigestFinished);
}

void VerifiedDownload::OnDigestData() {
  if (digestReply_ == nullptr || digestTooLarge_) return;
  // Asks only for what is missing to reach limit + 1: with 4000 bytes held, at most 97 more.
  digestText_ += digestReply_->read(kMaxDigestFileBytes + 1 - digestText_.size());
  if (digestText_.size() > kMaxDigestFileBytes) {
    digestTooLarge_ = true;
    digestReply_->abort();
  }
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
  if (status != 0 && status != 200)
    return QStringLiteral("服务器回答了错误 %1：%2").arg(status).arg(reply->url().toString());
  return QStringLiteral("网络错误：%1").arg(reply->errorString());
}

void VerifiedDownload::OnDigestFinished() {
  // Clearing the member first makes the metaDataChanged and readyRead handlers no-ops and a
  // repeated finished signal return here.
  QNetworkReply* reply = std::exchange(digestReply_, nullptr);
  if (reply == nullptr) return;
  reply->deleteLater();
  if (!running_) return;
  if (digestTooLarge_) {
    Fail(QStringLiteral("校验文件 (.sha256) 大于 %1 字节，不是校验文件，下载已停止。").arg(kMaxDigestFileBytes));
    return;
  }
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    Fail(QStringLiteral("无法取得校验文件 (.sha256)，下载已停止。\n%1").arg(ReplyFailure(reply)));
    return;
  }
  // Picks up the bytes that OnDigestData had not read yet when the reply finished.
  digestText_ += reply->read(kMaxDigestFileBytes + 1 - digestText_.size());
  if (digestText_.size() > kMaxDigestFileBytes) {
    Fail(QStringLiteral("校验文件 (.sha256) 大于 %1 字节，不是校验文件，下载已停止。").arg(kMaxDigestFileBytes));
    return;
  }
  expectedDigest_ = ParseDigestFile(digestText_);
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
  // Created anew (never an existing name), so nothing is written through a link.
  file_ = std::make_unique<QTemporaryFile>(QDir(folder_).filePath(QStringLiteral(".download-XXXXXX.part")));
  if (!file_->open()) {
    const QString reason = file_->errorString();
    file_.reset();
    Fail(QStringLiteral("无法在下载文件夹中写入文件：%1\n%2").arg(QDir::toNativeSeparators(folder_), reason));
    return;
  }
  hash_.reset();
  writeFailed_ = false;
  written_ = 0;
  fileReply_ = Get(QUrl(address_, QUrl::StrictMode));
  // Read as it comes: the network layer holds at most this much.
  fileReply_->setReadBufferSize(kReadBufferBytes);
  connect(fileReply_, &QNetworkReply::readyRead, this, &VerifiedDownload::OnFileData);
  connect(fileReply_, &QNetworkReply::downloadProgress, this, &VerifiedDownload::ProgressChanged);
  connect(fileReply_, &QNetworkReply::finished, this, &VerifiedDownload::OnFileFinished);
}

void VerifiedDownload::OnFileData() {
  if (fileReply_ == nullptr || !file_ || writeFailed_) return;
  const QByteArray chunk = fileReply_->readAll();
  // The hash covers exactly the bytes handed to write; after a short write or failed flush,
  // writeFailed_ stops further chunks and the abort ends the reply, which OnFileFinished reports.
  if (chunk.isEmpty()) return;
  hash_.addData(chunk);
  if (file_->write(chunk) != chunk.size() || !file_->flush()) {
    writeFailed_ = true;
    fileReply_->abort();
    return;
  }
  written_ += chunk.size();
}

void VerifiedDownload::OnFileFinished() {
  QNetworkReply* reply = fileReply_;
  if (reply == nullptr) return;
  // Drains data that arrived with finished but was not yet read through readyRead.
  OnFileData();
  fileReply_ = nullptr;
  reply->deleteLater();
  if (!running_) return;
  if (writeFailed_) {
    const QString reason = file_ ? file_->errorString() : QString();
    Fail(QStringLiteral("无法写入下载文件夹：%1\n%2").arg(QDir::toNativeSeparators(folder_), reason));
    return;
  }
  // The status is 0 when there is none, so a non-HTTP failure falls to the error branch; any other
  // code but 200, such as 404, fails.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status != 200) {
    Fail(ReplyFailure(reply));
    return;
  }
  // toHex gives lower case, matching the lower-cased expected digest.
  if (hash_.result().toHex() != expectedDigest_) {
    Fail(QStringLiteral("下载的文件与发布的SHA-256摘要不符，文件可能已损坏或被篡改，已删除。"));
    return;
  }
  QString failure;
  if (!KeepFile(&failure)) {
    Fail(failure);
    return;
  }
  running_ = false;
  emit Finished(true, savedPath_);
}

bool VerifiedDownload::KeepFile(QString* failure) {
  // Every byte on the disk before the file takes its name.
  errno = 0;
  // errno is cleared first so a stale value is never reported; comparing the size with written_
  // catches bytes lost on the way.
  const bool durable = file_->flush() && ::fsync(file_->handle()) == 0 && file_->size() == written_;
  if (!durable) {
    const QString reason = file_->error() != QFileDevice::NoError ? file_->errorString()
                           : errno != 0                           ? QString::fromLocal8Bit(std::strerror(errno))
                                                                  : QStringLiteral("文件长度不对");
    *failure = QStringLiteral("无法把下载的文件写入磁盘：%1\n%2").arg(QDir::toNativeSeparators(folder_), reason);
    return false;
  }
  const QString temporary = file_->fileName();
  file_->close();
  // The name is chosen again on each try because another process may take it between the check and
  // the rename; only EEXIST leads to another try.
  for (int tries = 0; tries < kMaxNameTries; ++tries) {
    const QString path = TargetPath(folder_, QUrl(address_));
    if (RenameNoReplace(temporary, path)) {
      // The temporary name no longer exists after the rename, so auto-removal is turned off before
      // file_ is destroyed.
      file_->setAutoRemove(false);
      file_.reset();
      savedPath_ = path;
      return true;
    }
    if (errno != EEXIST) {
      *failure = QStringLiteral("无法保存文件：%1\n%2")
                     .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
  }
  *failure = QStringLiteral("下载文件夹中找不到可用的文件名：%1").arg(QDir::toNativeSeparators(folder_));
  return false;
}

void VerifiedDownload::Fail(const QString& message) {
  // Repeated calls, such as a cancel after a failure, emit nothing more.
  if (!running_) return;
  running_ = false;
  for (QNetworkReply** reply : {&digestReply_, &fileReply_}) {
    if (QNetworkReply* r = std::exchange(*reply, nullptr)) {
      // Disconnecting before abort keeps the finished signal that abort sends from reaching
      // OnDigestFinished or OnFileFinished.
      r->disconnect(this);
      r->abort();
      r->deleteLater();
    }
  }
  file_.reset();  // removes the temporary file
  emit Finished(false, message);
}

}  // namespace lunavex
