#!/bin/bash
# Settings that cannot be written at the end (a full disk) are told in a box
# that stays up until it is answered; the program ends after it, with 0.
# Usage: program_tells_a_failed_save.sh PROGRAM close|menu
#   close: the window manager's close (Alt+F4 under openbox)
#   menu:  the quick menu's entry "退出"
# Needs root for the small disk (where the suite runs); skips (77) elsewhere.
set -u
program=$1
way=$2
skip=77

home=$(mktemp -d)
korvel=$home/data/Korvel
source "$(dirname "$0")/program_session.sh"
cleanup() {
  stop_session
  mountpoint -q "$korvel" && umount -l "$korvel"
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "$*"
  [ -f "$home/out.txt" ] && cat "$home/out.txt"
  exit 1
}

# The preferred data root is a small disk of its own; the data folder in it
# leads to the real disk, so that only the settings file meets the full disk.
mkdir -p "$korvel" "$home/config" "$home/data-folder"
mount -t tmpfs -o size=256k,mode=0755 tmpfs "$korvel" 2>/dev/null || { echo "no tmpfs can be mounted here"; exit $skip; }
ln -s "$home/data-folder" "$korvel/Lunavex藏头诗生成器"
write_closed_port_settings

start_x_server || fail "Xvfb did not start"
start_window_manager || fail "openbox did not start"
start_program
main_window() { xdotool search --onlyvisible --name '^Lunavex藏头诗生成器 v10.0$' 2>/dev/null | head -n 1; }
wait_until bash -c "$(declare -f main_window); [ -n \"\$(main_window)\" ]" || fail "the main window never showed"
window=$(main_window)
cp "$korvel/Korvelsoft.p" "$home/settings-before"

# Fill the small disk to its last byte.
dd if=/dev/zero of="$korvel/filler" bs=4096 2>/dev/null
while printf f >>"$korvel/filler" 2>/dev/null; do :; done

case $way in
  close) xdotool windowactivate --sync "$window" key alt+F4 ;;
  menu) xdotool windowactivate --sync "$window" key alt+b Up Return ;;
  *) fail "no such way out: $way" ;;
esac

box_shown() { xdotool search --onlyvisible --name '^提示$' >/dev/null 2>&1; }
told=
for _ in $(seq 600); do
  if box_shown; then told=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$told" ] || fail "the program ended without a box about the settings"
# Nothing the user does: the box stays, and so does the program.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended while its box waited for an answer"
box_shown || fail "the box went without an answer"

box=$(xdotool search --onlyvisible --name '^提示$' 2>/dev/null | head -n 1)
xdotool windowactivate --sync "$box" key Return
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "the program ended with $code"
cmp -s "$korvel/Korvelsoft.p" "$home/settings-before" || fail "the settings file changed on the full disk"
echo "told, answered, ended with 0 ($way)"
