#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the engine tests natively
# (with sanitizers), then the engine, UI and shell-extension tests under Wine on a virtual X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install_deps.sh

echo "== native build"
bash scripts/build.sh native
echo "== Windows build"
bash scripts/build.sh win

logs=$root/build/test-logs
mkdir -p "$logs"

echo "== native tests"
set +e
ctest --test-dir build/native -j "$(nproc)" --output-on-failure 2>&1 | tee "$logs/native.log"
native_rc=${PIPESTATUS[0]}
set -e

echo "== tests under Wine"
set +e
xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/wine_tests.sh "$root/build/win" \
    2>&1 | tee "$logs/wine.log"
wine_rc=${PIPESTATUS[0]}
set -e

count() { grep -Eo "[0-9]+ tests failed out of [0-9]+" "$1" | tail -1; }
total_of() { count "$1" | awk '{print $6}'; }
failed_of() { count "$1" | awk '{print $1}'; }
total=$(( $(total_of "$logs/native.log") + $(total_of "$logs/wine.log") ))
failed=$(( $(failed_of "$logs/native.log") + $(failed_of "$logs/wine.log") ))
echo
echo "all tests: $((total - failed)) passed, $failed failed"
if [ "$native_rc" -ne 0 ] || [ "$wine_rc" -ne 0 ] || [ "$failed" -ne 0 ]; then exit 1; fi
