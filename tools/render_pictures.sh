#!/usr/bin/env bash
# Builds tools/render_pictures.cpp and writes the program's pictures into
# data/pictures/. Run by hand after changing the drawing; commit the output.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/render_pictures.cpp" "$here/card_backgrounds.cpp" -o "$work/render_pictures" \
  $(pkg-config --cflags --libs Qt6Gui)
"$work/render_pictures" "$root/data/pictures"
echo "pictures written to $root/data/pictures"
