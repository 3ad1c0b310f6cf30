# Sourced by the scripts: a private Wine prefix inside the build folder, set up so that tests
# neither crawl nor hang. Usage: source scripts/wine_env.sh BUILD_DIR
tw_build_dir=$(cd "${1:?build folder}" && pwd)
export WINEPREFIX="$tw_build_dir/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer prompts.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's trash (the recycle bin) stays inside the build folder.
export XDG_DATA_HOME="$tw_build_dir/xdg-data"
mkdir -p "$XDG_DATA_HOME"

tw_wine_reg() { wine reg add "$@" /f >/dev/null 2>&1; }

# Creates the prefix once and applies the settings every run needs.
tw_wine_prefix_init() {
    if [ ! -f "$WINEPREFIX/.tidewrack-ready" ]; then
        echo "Preparing Wine prefix in $WINEPREFIX"
        wine wineboot --init >/dev/null 2>&1 || true
        wineserver -w
        # Without a window manager Wine waits ~2 s for each shown window unless unmanaged.
        tw_wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N
        # A crash prints a backtrace and exits instead of opening a dialog that hangs the run.
        tw_wine_reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
        # A virtual desktop gives title bars, a taskbar and a tray.
        tw_wine_reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
        tw_wine_reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768
        wine winecfg /v win10 >/dev/null 2>&1 || true
        wineserver -w
        touch "$WINEPREFIX/.tidewrack-ready"
    fi
    # Once per prefix: Wine's own fonts (Debian's fonts-wine: Marlett draws the title-bar
    # buttons, Tahoma is the dialog font) are not found in its data folder here but are in the
    # prefix's Fonts folder; and Tahoma borrows the Chinese and Japanese glyphs it lacks from
    # WenQuanYi (fonts-wqy-microhei), as Windows links it to its own.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -d "$fonts" ] && [ ! -f "$WINEPREFIX/.tidewrack-fonts" ]; then
        cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
        tw_wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v Tahoma /t REG_MULTI_SZ \
            /d 'wqy-microhei.ttc,WenQuanYi Micro Hei'
        touch "$WINEPREFIX/.tidewrack-fonts"
    fi
    # Drive T: is a fixed drive over an empty folder that the disk-usage tests fill; a test
    # never walks Z:, the Linux root.
    mkdir -p "$tw_build_dir/usage-drive"
    if [ "$(readlink "$WINEPREFIX/dosdevices/t:")" != "$tw_build_dir/usage-drive" ]; then
        ln -sfn "$tw_build_dir/usage-drive" "$WINEPREFIX/dosdevices/t:"
        # A server still running from the set-up above knows the drives it found at its start:
        # it goes, so that the next one lists T: too.
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    fi
}
