#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
# The web-view smoke tests need a real X server; the rest run offscreen.
# -noreset: by default the server resets whenever its last client goes, and
# a test that connects during the reset fails to open the display.
xvfb-run -a -s "-screen 0 1280x800x24 -noreset" ctest --output-on-failure -j"$(nproc)" --timeout 600
