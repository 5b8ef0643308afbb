#!/usr/bin/env bash
# Regenerates the PNG pictures of this folder from their SVG sources.
# Needs the Qt development packages (scripts/setup-deps installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC -O1 -o "$tmp/render-png" "$here/render-png.cpp" \
    $(pkg-config --cflags --libs Qt5Svg Qt5Gui)
args=()
for name in "Sensor top" "Sensor bottom" "Sensor left" "Sensor right" \
            "Plate top" "Plate bottom" "Plate left" "Plate right" \
            "Head human" "Head dog" "Head cat" "Head rabbit"; do
    args+=("$here/$name.svg" "$here/$name.png")
done
QT_QPA_PLATFORM=offscreen "$tmp/render-png" "${args[@]}"
