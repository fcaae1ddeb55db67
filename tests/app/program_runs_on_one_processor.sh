#!/bin/bash
# The program and every thread it starts run on one processor: the first one
# this script may use.
set -u
program=$1
home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

first=$(awk '/^Cpus_allowed_list:/ { split($2, parts, /[,-]/); print parts[1] }' /proc/self/status)
HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config TMPDIR=$home QT_QPA_PLATFORM=offscreen \
  "$program" >"$home/out.txt" 2>&1 &
pid=$!

# The program pins itself at its window's first frame; wait for that, then
# for the update check that the frame starts, which runs on threads of its own.
pinned=
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || { echo "the program ended early:"; cat "$home/out.txt"; exit 1; }
  allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/$pid/status 2>/dev/null)
  if [ "$allowed" = "$first" ]; then pinned=1; break; fi
  sleep 0.1
done
[ -n "$pinned" ] || { echo "the program's window thread never ran on $first alone (it may run on $allowed)"; exit 1; }
sleep 1
threads=0
for status in /proc/$pid/task/*/status; do
  allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' "$status" 2>/dev/null)
  [ -n "$allowed" ] || continue  # a thread that ended meanwhile
  if [ "$allowed" != "$first" ]; then
    echo "thread $(basename "$(dirname "$status")") may run on $allowed, not only on $first"
    exit 1
  fi
  threads=$((threads + 1))
done
[ "$threads" -ge 3 ] || { echo "only $threads threads seen"; exit 1; }
kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || { echo "the program ended with $code after SIGTERM"; cat "$home/out.txt"; exit 1; }
echo "$threads threads, all on processor $first"
