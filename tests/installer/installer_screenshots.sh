#!/usr/bin/env bash
# Goes through the installer's and the uninstaller's pages with the keyboard, the way a user
# would, and saves a picture of each page. Expects DISPLAY (run it inside xvfb-run) and xdotool.
# Usage: installer_screenshots.sh SETUP_EXE OUT_DIR [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "${1:?the setup exe}")
out=${2:?folder for the pictures}
work=${3:-$root/build/installer-screenshots}
mkdir -p "$out" "$work"
out=$(cd "$out" && pwd)

if ! command -v xdotool >/dev/null 2>&1; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends xdotool
fi

source "$root/tests/installer/installer_prefix.sh" "$root" "$work"
tw_fresh_installer_prefix
trap 'wineserver -k 2>/dev/null || true' EXIT
# Windows of their own rather than inside the virtual desktop, so that each can be found and
# given the keyboard.
wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
wineserver -k 2>/dev/null || true  # the desktop that command started goes with it

window=""
# Waits for a window whose title holds $1 and gives it the keyboard.
wait_for_window() {
    window=""
    for _ in $(seq 1 120); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { echo "no window \"$1\"" >&2; exit 1; }
    xdotool windowfocus "$window" 2>/dev/null || true
    sleep 1.5
}
# The whole screen, cut to the window with a margin.
shot() {
    eval "$(xdotool getwindowgeometry --shell "$window" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/\1=/p')"
    import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 40))+$((X - 10))+$((Y - 30))" +repage \
        "$out/$1.png"
    echo "$out/$1.png"
}
next_page() {
    xdotool key --clearmodifiers Return
    sleep "${1:-2}"
}

wine "$setup" >/dev/null 2>&1 &
wait_for_window "Установка Tidewrack"
shot installer-1-welcome
next_page
shot installer-2-folder
next_page
shot installer-3-components
next_page 8
shot installer-4-finish
next_page
wait

wine 'C:\Program Files\Tidewrack\uninstall.exe' >/dev/null 2>&1 &
wait_for_window "Удаление Tidewrack"
shot uninstaller-1-confirm
next_page
shot uninstaller-2-components
xdotool key --clearmodifiers Down space
sleep 1
shot uninstaller-3-settings-ticked
next_page 8
shot uninstaller-4-finish
next_page
timeout 60 wineserver -w || true
