#!/usr/bin/env bash
# Builds the Windows build and saves PNG pictures of every tab and dialog to build/screenshots/,
# made by the disabled "Screenshot" UI tests on a virtual X display under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install_deps.sh
bash scripts/build.sh win
out=$root/build/screenshots
mkdir -p "$out"
rm -f "$out"/*.bmp
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    source "$0/scripts/wine_env.sh" "$0/build/win"
    tw_wine_prefix_init
    wineserver -p || true
    wine "$0/build/win/tests/desktop_holder.exe" &
    export TW_SCREENSHOT_DIR=$(winepath -w "$1")
    cd "$0/build/win/tests"
    wine ./ui_tests.exe --gtest_also_run_disabled_tests --gtest_filter="*DISABLED_*Screenshot*:*Screenshot*DISABLED_*" || true
    wineserver -k || true
' "$root" "$out"
for bmp in "$out"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm "$bmp"
done
ls "$out"
