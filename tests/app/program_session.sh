# The built program on an X server of the test's own, with a scratch home.
# Sourced by the tests that drive the program as a user would; they set
# program (the built program) and home (an empty scratch folder) first and
# call stop_session when they end.
pid=
xserver=
manager=

# Waits up to 60 s for a command to succeed.
wait_until() {
  for _ in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Xvfb on a free display, which it writes once it accepts connections.
start_x_server() {
  Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp -noreset 9>"$home/display" >/dev/null 2>&1 &
  xserver=$!
  wait_until grep -q '^[0-9]' "$home/display" || return 1
  export DISPLAY=:$(head -n 1 "$home/display")
}

start_window_manager() {
  openbox >/dev/null 2>&1 &
  manager=$!
  wait_until bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
}

# The settings name a closed local port: no page or update check leaves the
# machine. (The section is the program's name, the file is in GBK.)
write_closed_port_settings() {
  mkdir -p "$home/data/Korvel"
  printf '[Lunavex藏头诗生成器]\r\nContentHostUrl=http://127.0.0.1:9\r\n' | iconv -f UTF-8 -t GBK \
    >"$home/data/Korvel/Korvelsoft.p"
}

# The program with the scratch home on the test's display; what it writes
# goes to $home/out.txt.
start_program() {
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache TMPDIR=$home \
    QT_QPA_PLATFORM=xcb "$program" >"$home/out.txt" 2>&1 &
  pid=$!
}

# Whether the program still runs; says so with its output when it does not.
program_runs() {
  kill -0 "$pid" 2>/dev/null && return 0
  echo "the program ended early:"
  cat "$home/out.txt"
  return 1
}

stop_session() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
}
