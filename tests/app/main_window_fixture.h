#pragma once
// Helpers of the window tests: a settings file of known content before
// the window starts, message boxes answered without blocking, and waiting for
// the window thread.
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "core/globals.h"
#include "core/identity.h"
#include "core/settings_file.h"

namespace lunavex::testing {

// Chooses the settings file as the window will and deletes it; the settings
// given are then written into the new file. Returns the file's path.
inline QString FreshSettings(const QList<std::pair<QString, QString>>& settings = {}) {
  SetSoftwareIdentity(QStringLiteral("Lunavex藏头诗生成器"), SettingsPlace::PreferredRoot, QStringLiteral("10.0"), QString());
  const QString path = Globals().SettingsFilePath;
  QFile::remove(path);
  for (const auto& [key, value] : settings) WriteSetting(key, value);
  return path;
}

struct ShownMessage {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs action; a message box it opens is recorded and closed.
inline ShownMessage MessageShownBy(const std::function<void()>& action) {
  QCoreApplication::processEvents();
  ShownMessage seen;
  // Looked for as soon as the box's loop runs, and again every few
  // milliseconds in case a busy machine had it not up yet by then.
  QTimer poll;
  const auto look = [&seen, &poll] {
    if (seen.shown) return;
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = {true, box->windowTitle(), box->text(), box->icon()};
      poll.stop();
      box->accept();
    }
  };
  QObject scope;
  QTimer::singleShot(0, &scope, look);
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, &scope, look);
  poll.start();
  action();
  return seen;
}

// Processes events until done() holds; false when it did not within the
// deadline (a hang guard, not a speed check).
inline bool WaitFor(const std::function<bool()>& done, int deadlineMs = 60000) {
  QDeadlineTimer deadline(deadlineMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace lunavex::testing
