// Start-up of the program next to a minimal Qt 6 window, in one run: the time
// from starting the process to its window being mapped, and the memory it
// holds once idle. Runs on the X display in DISPLAY without a window manager
// (e.g. under xvfb-run). The first start writes the poem database into a new
// home; the second start finds it there.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "median_reporter.h"

extern char** environ;

namespace {

const std::string kProgram = LUNAVEX_BINARY_DIR "/app/lunavex";
const std::string kMinimal = LUNAVEX_BINARY_DIR "/bench/startup_minimal_window";

struct Start {
  double ms = 0;     // process start to window mapped
  double rssMb = 0;  // resident memory once idle
};

// Waits for the first top-level window of at least 200 x 150 pixels to be
// mapped; false after 60 s.
bool WaitForMappedWindow(xcb_connection_t* c, const QElapsedTimer& clock) {
  while (clock.elapsed() < 60000) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    bool found = false;
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (!map->override_redirect) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, map->window), nullptr);
        found = g && g->width >= 200 && g->height >= 150;
        free(g);
      }
    }
    free(event);
    if (found) return true;
  }
  return false;
}

double ResidentMb(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

// Starts program with home as its home folder, times it to its window and
// measures it after settleMs of idling; then ends it.
bool TimeStart(const std::string& program, const QString& home, Start* result, int settleMs = 2000) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return false;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);

  const QByteArray h = home.toLocal8Bit();
  setenv("HOME", h.constData(), 1);
  setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
  setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
  setenv("TMPDIR", (h + "/tmp").constData(), 1);
  QDir().mkpath(home + QStringLiteral("/tmp"));
  QElapsedTimer clock;
  clock.start();
  pid_t pid = -1;
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  bool ok = started && WaitForMappedWindow(c, clock);
  result->ms = clock.nsecsElapsed() / 1e6;
  xcb_disconnect(c);
  if (ok) {
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    result->rssMb = ResidentMb(pid);
  }
  if (started) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return ok;
}

QTemporaryDir& Scratch() {
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lunavex-start-XXXXXX"));
  return dir;
}

// Idle memory of every start, by benchmark.
std::map<std::string, std::vector<double>>& Memory() {
  static std::map<std::string, std::vector<double>> memory;
  return memory;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Report(benchmark::State& state, const char* name, const Start& s) {
  state.SetIterationTime(s.ms / 1000.0);
  state.counters["rss_MB"] = s.rssMb;
  Memory()[name].push_back(s.rssMb);
}

void BM_MinimalWindow(benchmark::State& state) {
  const QString home = Scratch().path() + QStringLiteral("/minimal");
  for (auto _ : state) {
    Start s;
    if (!TimeStart(kMinimal, home, &s)) state.SkipWithError("the minimal window did not show");
    Report(state, "BM_MinimalWindow", s);
  }
}

void BM_ProgramSecondStart(benchmark::State& state) {
  const QString home = Scratch().path() + QStringLiteral("/second");
  Start warm;
  if (!TimeStart(kProgram, home, &warm, 0)) state.SkipWithError("the program did not show");
  for (auto _ : state) {
    Start s;
    if (!TimeStart(kProgram, home, &s)) state.SkipWithError("the program did not show");
    Report(state, "BM_ProgramSecondStart", s);
  }
}

void BM_ProgramFirstStart(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    const QString home = Scratch().path() + QStringLiteral("/first%1").arg(run++);
    Start s;
    if (!TimeStart(kProgram, home, &s)) state.SkipWithError("the program did not show");
    Report(state, "BM_ProgramFirstStart", s);
  }
}

// Interleaved by the runner: every benchmark repeats, one start an iteration.
BENCHMARK(BM_MinimalWindow)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramSecondStart)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramFirstStart)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("DISPLAY")) {
    std::fprintf(stderr, "startup_bench needs an X display without a window manager (run it under xvfb-run)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double minimal = reporter.medians["BM_MinimalWindow"];
  if (minimal > 0) {
    const double memory = Median(Memory()["BM_MinimalWindow"]);
    std::printf("\nmedians, and their ratio to the minimal window (%.0f ms, %.0f MB idle):\n", minimal, memory);
    for (const char* name : {"BM_ProgramSecondStart", "BM_ProgramFirstStart"}) {
      const double rss = Median(Memory()[name]);
      std::printf("  %-24s %8.0f ms %5.2fx   %6.0f MB %5.2fx\n", name, reporter.medians[name],
                  reporter.medians[name] / minimal, rss, memory > 0 ? rss / memory : 0.0);
    }
  }
  return 0;
}
