#!/usr/bin/env bash
# Installs what is missing, builds Tidewrack for Windows and starts it under Wine.
# On a machine without a display it runs on a virtual X display instead, saves a screenshot of
# the main window and says where it is. Extra arguments go to the program (e.g. -auto "C:\;").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install_deps.sh
bash scripts/build.sh win
build=$root/build/win
source scripts/wine_env.sh "$build"

have_display() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

if have_display; then
    tw_wine_prefix_init
    exec wine "$build/src/Tidewrack.exe" "$@"
fi

echo "No display: running on a virtual X display."
shots=$root/build/screenshots
mkdir -p "$shots"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -e
    source "$0/scripts/wine_env.sh" "$1"
    tw_wine_prefix_init
    shift 2
    wine "$0/build/win/src/Tidewrack.exe" "$@" &
    program=$!
    for _ in $(seq 1 60); do
        sleep 0.5
        xwininfo -root -tree 2>/dev/null | grep -q "Tidewrack" && break
    done
    sleep 3
    import -window root "$0/build/screenshots/main-window.png"
    wineserver -k || true
    wait "$program" 2>/dev/null || true
' "$root" "$build" "$@"
echo "Screenshot of the main window: $shots/main-window.png"
