#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   --no-bench  do not build the benchmarks (the default when CI=true: CI
#               never runs them)
set -euo pipefail
cd "$(dirname "$0")/.."
bench=ON
if [[ "${CI:-}" == "true" ]]; then bench=OFF; fi
for arg in "$@"; do
  case "$arg" in
    --no-bench) bench=OFF ;;
    *) echo "usage: $0 [--no-bench]" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh
# The sources keep the style of .clang-format.
bash scripts/format.sh --check
bash scripts/build.sh -DLUNAVEX_BUILD_BENCH="$bench"
cd build
# The web-view smoke tests need a real X server; the rest run offscreen.
# -noreset: by default the server resets whenever its last client goes, and
# a test that connects during the reset fails to open the display.
xvfb-run -a -s "-screen 0 1280x800x24 -noreset" ctest --output-on-failure -j"$(nproc)" --timeout 600
