#!/usr/bin/env bash
# Runs one test binary headless, in a HOME and XDG folders of its own that are
# removed afterwards.
set -u
tmp=$(mktemp -d "${TMPDIR:-/tmp}/krix-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/runtime" "$tmp/tmp"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home"
export XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/data"
export XDG_CACHE_HOME="$tmp/cache"
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_CONFIG_DIRS="$tmp/config-system"
export XDG_DATA_DIRS="$tmp/data-system"
export TMPDIR="$tmp/tmp"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
"$@"
