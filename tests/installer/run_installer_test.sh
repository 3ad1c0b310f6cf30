#!/usr/bin/env bash
# The packaged installer under Wine, in a fresh prefix of its own: a silent install, the installed
# program's first start, a portable and a read-only copy, two upgrades and two silent removals.
# Checks the files, the Uninstall entry, the shell registration and where the settings go.
# Expects DISPLAY (run it inside xvfb-run). Usage: run_installer_test.sh SETUP_EXE [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$(realpath "${1:?the setup exe}")
work=${2:-$root/build/installer-test}
mkdir -p "$work"
work=$(cd "$work" && pwd)

source "$root/tests/installer/installer_prefix.sh" "$root" "$work"
chattr -i "$WINEPREFIX/drive_c/ReadOnly" 2>/dev/null || true  # after an interrupted run
tw_fresh_installer_prefix

readonly_copy=""
cleanup() {
    [ -n "$readonly_copy" ] && chattr -i "$readonly_copy" 2>/dev/null
    wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok    $what"; else echo "FAIL  $what"; failures=$((failures + 1)); fi
}
not() { ! "$@"; }
same_file() { cmp -s "$1" "$2"; }
file_has_line() { tr -d '\r' <"$1" | grep -qxF -- "$2"; }

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Tidewrack"
install_win='C:\Program Files\Tidewrack'
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
user_ini=$appdata/Tidewrack/Tidewrack.ini
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tidewrack'
clsid=$(sed -n 's/^#define TWSHX_CLSID_UUID \([0-9a-fA-F-]*\)$/\1/p' \
    "$root/src/shellext/twshx_uuids.h")
clsid="{${clsid^^}}"
approved='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved'

# One value as `wine reg query` prints it: NAME, four blanks, TYPE, four blanks, DATA. The name
# "" stands for the key's default value, printed as "(Default)".
reg_value() {
    if [ -z "$2" ]; then
        wine reg query "$1" /ve 2>/dev/null | tr -d '\r' |
            sed -n "s/^    (Default)    REG_[A-Z_]*    //p"
    else
        wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
            sed -n "s/^    $2    REG_[A-Z_]*    //p"
    fi
}
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
value_is_number() { [[ "$(reg_value "$1" "$2")" =~ ^0x[0-9a-f]+$ ]] && (($(reg_value "$1" "$2") > 0)); }
registered_here() { value_is "HKCR\\CLSID\\$clsid\\InprocServer32" "" "$install_win\\twshx.dll"; }
shell_menu_entry() { reg_key_exists 'HKCR\Folder\shellex\ContextMenuHandlers\Tidewrack'; }
approval() { [ -n "$(reg_value "$approved" "$clsid")" ]; }

# Starts a program, closes its windows the way a user would once they are up, and waits for it
# to save and end.
run_and_close() {
    local program=$1
    wine "$program" >/dev/null 2>&1 &
    local pid=$! waited=0
    sleep 3
    while kill -0 "$pid" 2>/dev/null && ((waited < 40)); do
        wine taskkill /im "$(basename "${program//\\//}")" >/dev/null 2>&1 || true
        sleep 1
        waited=$((waited + 1))
    done
    wait "$pid" 2>/dev/null || true
}

# The uninstaller copies itself away and returns at once: wait for the whole prefix to go idle.
run_uninstaller() {
    wine "$install_win\\uninstall.exe" "$@" >/dev/null 2>&1 || true
    timeout 60 wineserver -w || true
}

echo "== silent install"
wine "$setup" /S
check "setup.exe /S ends with 0" true
for f in Tidewrack.exe twshx.dll tidewrack-scan.exe uninstall.exe; do
    check "$f in Program Files\\Tidewrack" test -f "$install_dir/$f"
done
check "Start-menu shortcut" test -f "$start_menu/Tidewrack.lnk"
check "no desktop shortcut unless chosen" not test -e "$drive_c/users/Public/Desktop/Tidewrack.lnk"
check "DisplayName" value_is "$uninstall_key" DisplayName "Tidewrack"
check "DisplayVersion" value_is "$uninstall_key" DisplayVersion \
    "$(basename "$setup" | sed -n 's/^Tidewrack-\(.*\)-setup\.exe$/\1/p')"
check "Publisher" value_is "$uninstall_key" Publisher "Tidewrack"
check "InstallLocation" value_is "$uninstall_key" InstallLocation "$install_win"
check "DisplayIcon" value_is "$uninstall_key" DisplayIcon "$install_win\\Tidewrack.exe,0"
check "UninstallString is quoted" value_is "$uninstall_key" UninstallString \
    "\"$install_win\\uninstall.exe\""
check "QuietUninstallString" value_is "$uninstall_key" QuietUninstallString \
    "\"$install_win\\uninstall.exe\" /S"
check "NoModify" value_is "$uninstall_key" NoModify 0x1
check "NoRepair" value_is "$uninstall_key" NoRepair 0x1
check "EstimatedSize in KB" value_is_number "$uninstall_key" EstimatedSize
check "entry in the 64-bit view only" not reg_key_exists \
    'HKLM\Software\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Tidewrack'
check "shell extension registered for the installed library" registered_here
check "folder context-menu handler" shell_menu_entry
check "extension approved" approval
check "Integrate=1 in the starting settings" file_has_line "$install_dir/Tidewrack.ini" "Integrate=1"

echo "== the installed program's first start"
seed_before=$(mktemp)
cp "$install_dir/Tidewrack.ini" "$seed_before"
run_and_close "$install_win\\Tidewrack.exe"
check "settings written to %APPDATA%\\Tidewrack" test -f "$user_ini"
check "the starting settings were read: Integrate=1" file_has_line "$user_ini" "Integrate=1"
check "the first start saved FirstTime=0" file_has_line "$user_ini" "FirstTime=0"
check "and the built-in mask groups, Cyrillic names and all" \
    grep -q "^Mask0=Временные файлы" "$user_ini"
check "the file beside the program is left alone" same_file "$seed_before" \
    "$install_dir/Tidewrack.ini"
check "no probe file left in the program's folder" \
    test -z "$(find "$install_dir" -name '~tidewrack-*')"
user_ini_first=$(mktemp)
cp "$user_ini" "$user_ini_first"

echo "== a portable copy keeps its settings beside itself"
mkdir -p "$drive_c/Portable"
cp "$install_dir/Tidewrack.exe" "$drive_c/Portable/"
run_and_close 'C:\Portable\Tidewrack.exe'
check "Tidewrack.ini beside the portable copy" test -f "$drive_c/Portable/Tidewrack.ini"
check "the user's settings untouched" same_file "$user_ini_first" "$user_ini"

echo "== a copy in a folder the user cannot write"
readonly_dir=$drive_c/ReadOnly
mkdir -p "$readonly_dir"
cp "$install_dir/Tidewrack.exe" "$readonly_dir/"
printf '[General]\r\nFirstTime=0\r\nPriority=0\r\n' >"$readonly_dir/Tidewrack.ini"
mv "$user_ini" "$work/user.ini.aside"
# Wine runs as root here, which every permission bit lets through; the immutable flag does not.
if chattr +i "$readonly_dir" 2>/dev/null && ! touch "$readonly_dir/probe" 2>/dev/null; then
    readonly_copy=$readonly_dir
    run_and_close 'C:\ReadOnly\Tidewrack.exe'
    chattr -i "$readonly_dir"
    readonly_copy=""
    check "settings went to %APPDATA%\\Tidewrack" test -f "$user_ini"
    check "the file beside it was read once as the start: Priority=0" \
        file_has_line "$user_ini" "Priority=0"
else
    chattr -i "$readonly_dir" 2>/dev/null || true
    echo "skip  this machine cannot make a folder read-only for root (chattr +i)"
fi
mv "$work/user.ini.aside" "$user_ini"

echo "== upgrade over an installed copy"
# A damaged file shows that the upgrade replaced it (package.sh keeps the packed files beside
# the packages).
printf 'x' >>"$install_dir/tidewrack-scan.exe"
wine regsvr32 /s /u "$install_win\\twshx.dll"
wine "$setup" /S
check "files replaced" cmp -s "$install_dir/tidewrack-scan.exe" \
    "$(dirname "$setup")/files/tidewrack-scan.exe"
check "an unregistered copy stays unregistered" not registered_here
check "the starting settings say so: Integrate=0" \
    file_has_line "$install_dir/Tidewrack.ini" "Integrate=0"
wine regsvr32 /s "$install_win\\twshx.dll"
wine "$setup" /S
check "a registered copy stays registered" registered_here
check "the starting settings say so: Integrate=1" \
    file_has_line "$install_dir/Tidewrack.ini" "Integrate=1"
check "the user's settings untouched by both" same_file "$user_ini_first" "$user_ini"

echo "== silent removal"
run_uninstaller /S
for f in Tidewrack.exe twshx.dll tidewrack-scan.exe uninstall.exe; do
    check "$f removed" not test -e "$install_dir/$f"
done
check "Start-menu shortcut removed" not test -e "$start_menu/Tidewrack.lnk"
check "Uninstall entry removed" not reg_key_exists "$uninstall_key"
check "shell extension unregistered" not reg_key_exists "HKCR\\CLSID\\$clsid"
check "folder context-menu handler removed" not shell_menu_entry
check "approval removed" not approval
check "the user's settings kept" same_file "$user_ini_first" "$user_ini"
check "the starting settings kept" test -f "$install_dir/Tidewrack.ini"

echo "== removal with the settings"
wine "$setup" /S
run_uninstaller /S /REMOVESETTINGS
check "the user's settings removed" not test -e "$appdata/Tidewrack"
check "the program's folder removed" not test -e "$install_dir"

echo
if ((failures)); then
    echo "installer test: $failures failed"
    exit 1
fi
echo "installer test: all passed"
