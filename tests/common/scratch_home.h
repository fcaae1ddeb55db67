#pragma once
// The scratch home of a test or benchmark program: made first thing in its
// main(), a temporary folder of its own with HOME, every XDG user folder and
// TMPDIR pointed inside it, removed when the program ends. Header-only, so
// that the benchmarks share it without linking the test support.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

namespace scratch_detail {

inline const char* const kPrefixes[] = {"lunavex-test-", "lunavex-bench-"};
inline const char kOwnerFile[] = "owner.pid";

// The folder of a program that has gone: its owner process no longer runs,
// or, without an owner file (an older layout), it is more than an hour old.
inline bool IsLeftover(const QFileInfo& folder) {
  QFile owner(folder.filePath() + u'/' + QLatin1String(kOwnerFile));
  if (!owner.open(QIODevice::ReadOnly)) {
    return folder.lastModified().secsTo(QDateTime::currentDateTime()) > 3600;
  }
  bool ok = false;
  const qint64 pid = owner.readAll().trimmed().toLongLong(&ok);
  if (!ok || pid <= 0) return false;  // being written now
  return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Removes the scratch folders that killed programs left in folder.
inline void RemoveLeftovers(const QString& folder) {
  QStringList patterns;
  for (const char* prefix : kPrefixes) patterns << QLatin1String(prefix) + u'*';
  const QFileInfoList found = QDir(folder).entryInfoList(patterns, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& info : found) {
    if (!info.isSymLink() && info.ownerId() == getuid() && IsLeftover(info)) {
      QDir(info.filePath()).removeRecursively();
    }
  }
}

}  // namespace scratch_detail

// The root of the running program's scratch home ("" before there is one).
inline QString& ScratchHomeRoot() {
  static QString root;
  return root;
}

// Layout below the root: home/ (HOME) with .local/share, .config, .cache,
// .local/state, runtime/ (mode 0700) and tmp/ (TMPDIR), and owner.pid. The
// system folder lists (XDG_DATA_DIRS, XDG_CONFIG_DIRS) stay as they are.
class ScratchHome {
 public:
  explicit ScratchHome(const char* prefix = "lunavex-test-") {
    const QString system = QDir::tempPath();
    scratch_detail::RemoveLeftovers(system);
    dir_.emplace(system + u'/' + QLatin1String(prefix) + QStringLiteral("XXXXXX"));
    const QString root = dir_->path();
    QFile owner(root + u'/' + QLatin1String(scratch_detail::kOwnerFile));
    if (owner.open(QIODevice::WriteOnly)) owner.write(QByteArray::number(qint64(getpid())) + '\n');
    owner.close();
    const struct {
      const char* variable;
      const char* sub;
    } places[] = {
        {"HOME", "home"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "runtime"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& place : places) {
      const QString path = root + u'/' + QLatin1String(place.sub);
      QDir().mkpath(path);
      setenv(place.variable, QFile::encodeName(path).constData(), 1);
    }
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ScratchHomeRoot() = root;
  }
  ~ScratchHome() { ScratchHomeRoot().clear(); }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  QString Root() const { return dir_->path(); }
  QString Home() const { return dir_->path() + QStringLiteral("/home"); }
  QString Tmp() const { return dir_->path() + QStringLiteral("/tmp"); }

 private:
  std::optional<QTemporaryDir> dir_;
};

}  // namespace testing_support
