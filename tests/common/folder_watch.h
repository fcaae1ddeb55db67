#pragma once
// How often the files of one folder are opened, read and replaced, as the
// kernel reports it (inotify): for tests of how often the program reads or
// writes a file.
#include <QHash>
#include <QString>

namespace testing_support {

class FolderWatch {
 public:
  explicit FolderWatch(const QString& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Watching() const { return watch_ >= 0; }
  // Since the watch began: how often the file name (in the folder, under
  // the name it had then) was opened, and how often read from.
  int Opens(const QString& name);
  int Reads(const QString& name);
  // How often a file was renamed to the name: each completed checked write
  // of it (a new file beside it, renamed over it).
  int MovesTo(const QString& name);

 private:
  void Drain();
  int fd_ = -1;
  int watch_ = -1;
  QHash<QString, int> opens_;
  QHash<QString, int> reads_;
  QHash<QString, int> movesTo_;
};

}  // namespace testing_support
