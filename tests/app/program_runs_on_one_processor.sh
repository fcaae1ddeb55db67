#!/bin/bash
# The program and every thread it starts run on one processor: the first one
# this script may use. That holds from the window's first frame on, and still
# once a web window has brought up the web engine and the GL library, with
# their own threads and processes.
set -u
program=$1
home=$(mktemp -d)
source "$(dirname "$0")/program_session.sh"
cleanup() {
  stop_session
  rm -rf "$home"
}
trap cleanup EXIT

# An X server of its own: the web window is opened with keys, which no other
# test's window may take.
start_x_server || { echo "Xvfb did not start"; exit 1; }
write_closed_port_settings
first=$(awk '/^Cpus_allowed_list:/ { split($2, parts, /[,-]/); print parts[1] }' /proc/self/status)
# With one processor allowed, every thread runs on it whatever the program does.
[ "$(nproc)" -ge 2 ] || { echo "one processor only: nothing to show"; exit 77; }
start_program

# Fails unless every thread of process $1 may run on $first alone; counts
# them into threads.
all_threads_on_first() {
  for status in /proc/$1/task/*/status; do
    allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' "$status" 2>/dev/null)
    [ -n "$allowed" ] || continue  # a thread that ended meanwhile
    if [ "$allowed" != "$first" ]; then
      task=$(dirname "$status")
      echo "thread $(basename "$task") ($(cat "$task/comm" 2>/dev/null)) of process $1 may run on $allowed, not only on $first"
      return 1
    fi
    threads=$((threads + 1))
  done
}

# The processes process $1 started, and theirs.
descendants() {
  for child in $(cat /proc/$1/task/*/children 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}

# The program pins itself at its window's first frame; wait for that, then
# for the update check that the frame starts, which runs on threads of its own.
pinned=
for _ in $(seq 600); do
  program_runs || exit 1
  allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  if [ "$allowed" = "$first" ]; then pinned=1; break; fi
  sleep 0.1
done
[ -n "$pinned" ] || { echo "the program's window thread never ran on $first alone (it may run on $allowed)"; exit 1; }
sleep 1
threads=0
all_threads_on_first "$pid" || exit 1
[ "$threads" -ge 3 ] || { echo "only $threads threads seen"; exit 1; }
before=$threads

# The dictionary window, the third entry of the first menu, brings up the
# web engine; its page is drawn with GL in the program itself.
window=$(xdotool search --onlyvisible --name '^Lunavex' | head -1)
[ -n "$window" ] || { echo "the program's window was not found"; exit 1; }
xdotool windowfocus --sync "$window" key --clearmodifiers alt+b
sleep 0.5
xdotool key Down Down Return
shown=
for _ in $(seq 600); do
  program_runs || exit 1
  # Up once the page has a render process (a helper process of the web
  # engine starts it), the GL library's driver is loaded and the window shows.
  renderers=
  for helper in $(cat /proc/$pid/task/*/children 2>/dev/null); do
    renderers+=$(cat /proc/$helper/task/*/children 2>/dev/null)
  done
  if [ -n "$renderers" ] && grep -q '_dri\.so' /proc/$pid/maps 2>/dev/null &&
    [ -n "$(xdotool search --onlyvisible --name '^新华字典' 2>/dev/null)" ]; then
    shown=1
    break
  fi
  sleep 0.1
done
[ -n "$shown" ] || { echo "the web window never came up with the GL library and a render process"; exit 1; }
sleep 1
threads=0
all_threads_on_first "$pid" || exit 1
[ "$threads" -gt "$before" ] || { echo "the web window started no threads ($threads, $before before)"; exit 1; }
program_threads=$threads
threads=0
for process in $(descendants "$pid"); do
  all_threads_on_first "$process" || exit 1
done
engine_threads=$threads
[ "$engine_threads" -gt 0 ] || { echo "no thread of the web engine's processes seen"; exit 1; }

kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || { echo "the program ended with $code after SIGTERM"; cat "$home/out.txt"; exit 1; }
echo "$program_threads threads of the program, $engine_threads of the web engine's processes, all on processor $first"
