#!/usr/bin/env bash
# Installs what is missing and builds the program, the tests and the benchmarks into build/.
# Arguments go to CMake's configure step (for example -DLUNAVEX_BUILD_BENCH=OFF).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"${LUNAVEX_JOBS:-$(nproc)}"
