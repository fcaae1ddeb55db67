#!/usr/bin/env bash
# Installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program under xvfb-run." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" ./build/app/lunavex
fi
exec ./build/app/lunavex
