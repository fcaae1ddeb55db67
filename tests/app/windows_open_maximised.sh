#!/bin/bash
# The windows that open maximised are maximised on the screen, whichever way
# they are opened: the program on an X server of its own under openbox,
# driven by the keyboard as a user would, each window's state read back from
# the window manager.
set -u
program=$1
home=$(mktemp -d)
source "$(dirname "$0")/program_session.sh"
cleanup() {
  stop_session
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "$1"
  [ -s "$home/out.txt" ] && { echo "the program wrote:"; cat "$home/out.txt"; }
  exit 1
}

start_x_server || fail "Xvfb did not start"
start_window_manager || fail "openbox did not start"
write_closed_port_settings
start_program

# The first visible window whose caption matches pattern, or "" after a
# minute. (A search gives up when a window goes while it runs: search again.)
find_window() {
  local found
  for _ in $(seq 600); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
}
# Whether the window manager shows window maximised both ways.
maximised() {
  local state
  state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
  [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

main=$(find_window '^Lunavex藏头诗生成器')
[ -n "$main" ] || fail "the main window did not show"

# name | what the user types on the main window | the window's caption.
# The custom-combination window: a title, then the custom mode (Tab to the
# smart-random mode, Right to its neighbour), then Tab on to the generate
# button. The history window is modal, so it comes last.
cases=(
  "archive|alt+b Return|^自选诗词存档"
  "card|alt+b Down Down Down Return|^制作藏头诗贺卡$"
  "dictionary|alt+b Down Down Return|^新华字典"
  "surname origin|alt+m Return|^姓氏起源$"
  "article page|alt+m Down Return|^百家姓$"
  "custom combination|type 我爱 Tab Tab Tab Tab Tab Right Tab Tab Tab Tab Tab Tab space|^自选组合模式"
  "history of the day|alt+p Down Down Down Down Return|^历史上的今天"
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name keys caption <<<"$entry"
  program_runs || exit 1
  xdotool windowactivate --sync "$main" 2>/dev/null
  read -r -a words <<<"$keys"
  if [ "${words[0]}" = type ]; then
    xdotool type --delay 50 "${words[1]}"
    words=("${words[@]:2}")
  fi
  xdotool key --delay 100 "${words[@]}"
  window=$(find_window "$caption")
  if [ -z "$window" ]; then
    echo "the $name window did not open"
    failures=$((failures + 1))
    continue
  fi
  shown=
  for _ in $(seq 100); do
    maximised "$window" && { shown=1; break; }
    sleep 0.1
  done
  if [ -z "$shown" ]; then
    echo "the $name window is not maximised: $(xprop -id "$window" _NET_WM_STATE 2>/dev/null)"
    failures=$((failures + 1))
  fi
  xdotool windowactivate --sync "$window" 2>/dev/null
  xdotool key alt+F4
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$caption" >/dev/null 2>&1 || break
    sleep 0.1
  done
done
[ "$failures" -eq 0 ] || fail "$failures of ${#cases[@]} windows were not maximised"
echo "all ${#cases[@]} windows opened maximised"
