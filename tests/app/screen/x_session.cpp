/*
 * Runs the X processes the screen tests need: Xvfb, started with posix_spawn and reporting its
 * display number through a pipe, and openbox, run through QProcess. It wraps the X tools xprop,
 * xwininfo and xdotool, and parses their text output into window ids, stacking order, screen
 * positions and clicks. XServer::Start sets DISPLAY, which every later tool run and the
 * application inherit, so it must come first.
 */
#include "x_session.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wait_for.h"

extern char** environ;

namespace testing_support {

XServer::~XServer() {
  // pid_ is positive only after a successful spawn; the process is terminated and then reaped.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool XServer::Start() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  // The write end's number goes on Xvfb's command line, so that Xvfb writes its display number
  // into this pipe.
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                        "1280x800x24", "-nolisten",  "tcp",      "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child drops the read end, and its standard output and error go to /dev/null.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end; if Xvfb exits, read then returns end of file and the loop
  // below stops.
  close(fds[1]);
  if (failed) {
    pid_ = -1;
    close(fds[0]);
    return false;
  }
  // Xvfb writes the display number it took once it accepts connections.
  QByteArray number;
  QDeadlineTimer deadline(20000);
  // Reads one byte at a time, polling every 100 ms, until a newline or 20 s: e.g. "1\n" gives the
  // display ":1".
  while (!number.endsWith('\n') && !deadline.hasExpired()) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    number.append(c);
  }
  close(fds[0]);
  if (!number.endsWith('\n')) return false;
  display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
  setenv("DISPLAY", display_.toLocal8Bit().constData(), 1);
  return true;
}

bool WindowManager::Start() {
  process_.setProgram(QStringLiteral("openbox"));
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_.setStandardOutputFile(QProcess::nullDevice());
  process_.start();
  if (!process_.waitForStarted(10000)) return false;
  return WaitFor(
      [] {
        // RunXTool gives "" while openbox is not yet managing the screen, so contains stays false
        // and the wait goes on.
        return RunXTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
            .contains(QStringLiteral("window id"));
      },
      20000);
}

void WindowManager::Stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  // openbox gets 10 s to end on terminate, and is killed after that.
  if (!process_.waitForFinished(10000)) {
    process_.kill();
    process_.waitForFinished(5000);
  }
}

QString RunXTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  // A timeout, a crash or a nonzero exit all give "", the same as a tool with no output.
  if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    tool.kill();
    tool.waitForFinished(1000);
    return {};
  }
  return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

namespace {

QList<quint64> WindowIds(const QString& text) {
  QList<quint64> ids;
  static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
  // Only the text after the first '#' is searched, so the property name before it is skipped; each
  // hex number is read in base 16, and no '#' gives an empty list.
  for (auto m = id.globalMatch(text.section(QLatin1Char('#'), 1)); m.hasNext();) {
    ids.append(m.next().captured().toULongLong(nullptr, 16));
  }
  return ids;
}

}  // namespace

QList<quint64> StackingOrder() {
  return WindowIds(
      RunXTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

quint64 TransientFor(quint64 window) {
  const QList<quint64> ids = WindowIds(RunXTool(
      QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("WM_TRANSIENT_FOR")}));
  // value(0, 0) gives 0 when no id was found.
  return ids.value(0, 0);
}

QRect PlaceOnScreen(quint64 window) {
  const QString info = RunXTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
  const auto field = [&info](const char* name) {
    const QRegularExpression pattern(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(info);
    return match.hasMatch() ? std::optional<int>(match.captured(1).toInt()) : std::nullopt;
  };
  const auto x = field("Absolute upper-left X"), y = field("Absolute upper-left Y");
  const auto width = field("Width"), height = field("Height");
  // A single missing field gives an empty rect, never a partial one.
  if (!x || !y || !width || !height) return {};
  return QRect(*x, *y, *width, *height);
}

bool ClickAt(const QPoint& point) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(point.x()),
              QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
  // False on a timeout as well as on a nonzero exit.
  return tool.waitForFinished(20000) && tool.exitCode() == 0;
}

}  // namespace testing_support
