# Sourced by the installer scripts: a fresh Wine prefix for every run in WORK_DIR/wineprefix
# (a leftover of an earlier run could hide a fault), linked from one made once in
# build/installer-pristine. Making a prefix takes ten seconds and more, linking one well under a second;
# Wine never rewrites its system files in place, and the registry and the .ini files get copies
# of their own. Usage: source installer_prefix.sh ROOT WORK_DIR
tw_installer_root=${1:?repository root}
tw_installer_work=${2:?work folder}
mkdir -p "$tw_installer_work"
source "$tw_installer_root/scripts/wine_env.sh" "$tw_installer_work"

tw_fresh_installer_prefix() {
    local pristine=$tw_installer_root/build/installer-pristine
    if [ ! -f "$pristine/.tidewrack-ready" ]; then
        rm -rf "$pristine"
        WINEPREFIX=$pristine tw_wine_prefix_init
        WINEPREFIX=$pristine wineserver -w
    fi
    wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    cp -al "$pristine" "$WINEPREFIX"
    local f
    for f in "$WINEPREFIX"/*.reg "$WINEPREFIX"/drive_c/windows/*.ini; do
        cp --remove-destination -p "$pristine/${f#"$WINEPREFIX"/}" "$f"
    done
}
