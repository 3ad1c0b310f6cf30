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
# After -auto the search dialog opens by itself: the screenshot waits for it.
auto=0
for argument in "$@"; do
    case "${argument,,}" in -auto | /auto) auto=1 ;; esac
done
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    root=$1 build=$2 auto=$3
    shift 3
    source "$root/scripts/wine_env.sh" "$build"
    tw_wine_prefix_init
    # True while a window with exactly this title is on the screen.
    shown() {
        local id
        for id in $(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null |
                    grep -F "\"$1\": (" | awk "{print \$1}"); do
            xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && return 0
        done
        return 1
    }
    wait_for() {
        for _ in $(seq 1 240); do
            shown "$1" && return 0
            sleep 0.5
        done
        echo "\"$1\" did not appear within two minutes." >&2
        return 1
    }
    wine "$build/src/Tidewrack.exe" "$@" &
    program=$!
    status=0
    wait_for "Tidewrack" || status=1
    if [ "$auto" = 1 ] && [ "$status" = 0 ]; then
        wait_for "Параметры поиска" || status=1
    fi
    sleep 2  # the last paint
    import -window root "$root/build/screenshots/main-window.png" || status=1
    wineserver -k || true
    wait "$program" 2>/dev/null || true
    exit "$status"
' bash "$root" "$build" "$auto" "$@"
echo "Screenshot of the main window: $shots/main-window.png"
