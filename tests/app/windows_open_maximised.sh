#!/bin/bash
# The windows that open maximised are maximised on the screen, whichever way
# they are opened: the program on an X server of its own under openbox,
# driven by the keyboard as a user would, each window's state read back from
# the window manager.
set -u
program=$1
scratch=$(mktemp -d)
xserver=
manager=
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  [ -n "$manager" ] && kill "$manager" 2>/dev/null
  [ -n "$xserver" ] && kill "$xserver" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "$1"
  [ -s "$scratch/out.txt" ] && { echo "the program wrote:"; cat "$scratch/out.txt"; }
  exit 1
}

# Xvfb writes the display number it took once it accepts connections.
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp -noreset 5>"$scratch/display" 2>/dev/null &
xserver=$!
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$scratch/display")
unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
manager=$!
for _ in $(seq 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# The pages go to a local port where nothing listens.
mkdir -p "$scratch/data/Korvel"
printf '[Lunavex藏头诗生成器]\r\nContentHostUrl=http://127.0.0.1:9\r\n' | iconv -f UTF-8 -t GBK \
  >"$scratch/data/Korvel/Korvelsoft.p"
HOME=$scratch XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config TMPDIR=$scratch \
  "$program" >"$scratch/out.txt" 2>&1 &
pid=$!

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
  kill -0 "$pid" 2>/dev/null || fail "the program ended early"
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
