#!/usr/bin/env bash
# Runs the Windows build's tests under Wine. Expects DISPLAY (run it inside xvfb-run).
set -euo pipefail
build=${1:?Windows build folder}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/wine_env.sh" "$build"
tw_wine_prefix_init

# One wineserver and one desktop for the whole run: tests start in a fraction of a second.
wineserver -p || true
wine "$build/tests/desktop_holder.exe" &
holder=$!
cleanup() { kill "$holder" 2>/dev/null || true; wineserver -k 2>/dev/null || true; }
trap cleanup EXIT

ctest --test-dir "$build" -j 2 --output-on-failure
