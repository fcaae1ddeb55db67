// Start-up of the program next to a minimal Qt 6 window, in one run: the time
// from starting the process to its window being mapped, then to its first
// frame being drawn (the first damage the X server reports on the window),
// and the memory it holds once idle. Runs on the X display in DISPLAY
// without a window manager (e.g. under xvfb-run), with a session bus (its
// own when there is none).
// The first start writes the poem database into a new home; the second
// start finds it there.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "median_reporter.h"

extern char** environ;

namespace {

const std::string kProgram = LUNAVEX_BINARY_DIR "/app/lunavex";
const std::string kMinimal = LUNAVEX_BINARY_DIR "/bench/startup_minimal_window";

struct Start {
  double ms = 0;       // process start to window mapped
  double frameMs = 0;  // process start to the window's first frame drawn
  double rssMb = 0;    // resident memory once idle
};

// Waits for the first top-level window of at least 200 x 150 pixels to be
// mapped and then drawn into; false after 60 s. The window is watched for
// damage from its creation, so no drawing can come before the watch.
bool WaitForDrawnWindow(xcb_connection_t* c, const QElapsedTimer& clock, Start* result) {
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) return false;
  free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  std::vector<xcb_window_t> watched;
  xcb_window_t mapped = XCB_NONE;
  while (clock.elapsed() < 60000) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    bool drawn = false;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (!created->override_redirect && created->width >= 200 && created->height >= 150) {
        xcb_damage_create(c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(c);
        watched.push_back(created->window);
      }
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (mapped == XCB_NONE && std::find(watched.begin(), watched.end(), map->window) != watched.end()) {
        mapped = map->window;
        result->ms = clock.nsecsElapsed() / 1e6;
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      drawn = mapped != XCB_NONE && notify->drawable == mapped;
    }
    free(event);
    if (drawn) {
      result->frameMs = clock.nsecsElapsed() / 1e6;
      return true;
    }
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
  bool ok = started && WaitForDrawnWindow(c, clock, result);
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

// First-frame times of every start, by benchmark.
std::map<std::string, std::vector<double>>& Frames() {
  static std::map<std::string, std::vector<double>> frames;
  return frames;
}

void Report(benchmark::State& state, const char* name, const Start& s) {
  state.SetIterationTime(s.ms / 1000.0);
  state.counters["frame_ms"] = s.frameMs;
  state.counters["rss_MB"] = s.rssMb;
  Memory()[name].push_back(s.rssMb);
  Frames()[name].push_back(s.frameMs);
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

// Every benchmark repeats, one start an iteration; main() has the runner
// interleave the repetitions of all three, so that a change in the machine's
// load falls on both sides of a ratio.
BENCHMARK(BM_MinimalWindow)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramSecondStart)->UseManualTime()->Iterations(1)->Repetitions(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramFirstStart)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

// A desktop session has a session bus, and the program's accessibility
// set-up talks to it; without one, the bus library forks the program to
// look for a bus launcher. So both sides run with a bus: the session's, or
// one started here for the run (stopped by the returned pid's owner).
pid_t EnsureSessionBus() {
  const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return -1;
  FILE* bus = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
  if (!bus) return -1;
  char line[512] = {};
  char pidLine[64] = {};
  const bool read = fgets(line, sizeof line, bus) && fgets(pidLine, sizeof pidLine, bus);
  pclose(bus);
  if (!read) {
    std::fprintf(stderr, "startup_bench: no session bus could be started (dbus-daemon)\n");
    return -1;
  }
  line[strcspn(line, "\n")] = 0;
  setenv("DBUS_SESSION_BUS_ADDRESS", line, 1);
  return pid_t(atoi(pidLine));
}

}  // namespace

int main(int argc, char** argv) {
  if (!getenv("DISPLAY")) {
    std::fprintf(stderr, "startup_bench needs an X display without a window manager (run it under xvfb-run)\n");
    return 1;
  }
  const pid_t bus = EnsureSessionBus();
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = int(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (bus > 0) kill(bus, SIGTERM);
  const double minimal = reporter.medians["BM_MinimalWindow"];
  if (minimal > 0) {
    const double memory = Median(Memory()["BM_MinimalWindow"]);
    const double frame = Median(Frames()["BM_MinimalWindow"]);
    std::printf(
        "\nmedians, and their ratio to the minimal window (mapped %.0f ms, first frame %.0f ms, %.0f MB idle):\n",
        minimal, frame, memory);
    std::printf("  %-24s %16s %22s %16s\n", "", "mapped", "first frame", "idle memory");
    for (const char* name : {"BM_ProgramSecondStart", "BM_ProgramFirstStart"}) {
      const double rss = Median(Memory()[name]);
      const double drawn = Median(Frames()[name]);
      std::printf("  %-24s %8.0f ms %5.2fx %14.0f ms %5.2fx %9.0f MB %5.2fx\n", name, reporter.medians[name],
                  reporter.medians[name] / minimal, drawn, frame > 0 ? drawn / frame : 0.0, rss,
                  memory > 0 ? rss / memory : 0.0);
    }
  }
  return 0;
}
