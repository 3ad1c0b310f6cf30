#!/usr/bin/env bash
# The disk-usage list under Wine on a folder of 100,000 entries: going into it and sorting it
# by every column, each painted. Usage: bench/usage/page.sh [WIN_BUILD_DIR]
# The Windows build must be made first (scripts/build.sh win DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(cd "${1:-$root/build/win}" && pwd)
# Windows need a display: without one, run again inside a virtual one.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$dir"
fi
source "$root/scripts/wine_env.sh" "$dir"
tw_wine_prefix_init
wineserver -p
wine "$dir/tests/desktop_holder.exe" &
sleep 1
cd "$dir/tests"
wine ./ui_tests.exe --gtest_also_run_disabled_tests \
    --gtest_filter='DiskUsageBench.*' |
    grep -E '^(show|sort|worst|repaint|texts|bare|\[  )' || true
wineserver -k
