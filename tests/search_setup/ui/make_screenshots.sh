#!/usr/bin/env bash
# Saves pictures of the search-parameters and folder-selection dialogs as PNGs under
# BUILD_DIR/screenshots. Usage (needs a display): xvfb-run -a bash make_screenshots.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?Windows build folder}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/wine_env.sh" "$build"
tw_wine_prefix_init
out="$build/screenshots"
mkdir -p "$out"
wineserver -p
wine "$build/tests/desktop_holder.exe" &
holder=$!
trap 'kill $holder 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
sleep 1
TW_SCREENSHOTS=$(winepath -w "$out") wine "$build/tests/ui_tests.exe" \
    --gtest_also_run_disabled_tests --gtest_filter='DialogScreenshots.*'
for picture in "$out"/*.bmp; do
    convert "$picture" "${picture%.bmp}.png" && rm "$picture"
done
ls "$out"
