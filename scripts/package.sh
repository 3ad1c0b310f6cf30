#!/usr/bin/env bash
# Builds the Windows tree and packs it: an NSIS installer and a portable archive in
# build/package/. Usage: scripts/package.sh [WIN_BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-$root/build/win}
out=$root/build/package

# What packing needs from Debian, besides what the build needs.
missing=()
command -v makensis >/dev/null 2>&1 || missing+=(nsis)
command -v zip >/dev/null 2>&1 || missing+=(zip)
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

bash scripts/install_deps.sh
bash scripts/build.sh win "$build"

# The version of the About box, from its one place.
version_part() {
    sed -n "s/^#define TW_VERSION_$1 \([0-9][0-9]*\)\$/\1/p" src/app/version.h
}
major=$(version_part MAJOR)
minor=$(version_part MINOR)
[ -n "$major" ] && [ -n "$minor" ] || { echo "no version in src/app/version.h" >&2; exit 1; }
version=$major.$minor
clsid=$(sed -n 's/^#define TWSHX_CLSID_UUID \([0-9a-fA-F-]*\)$/\1/p' src/shellext/twshx_uuids.h)
[ -n "$clsid" ] || { echo "no class identifier in src/shellext/twshx_uuids.h" >&2; exit 1; }
clsid="{${clsid^^}}"

# The files of both packages, side by side.
stage=$out/files
rm -rf "$stage"
mkdir -p "$stage"
cp "$build/src/Tidewrack.exe" "$build/src/twshx.dll" "$build/src/tidewrack-scan.exe" \
    "$stage/"
help=""
for candidate in "$build/tidewrack.chm" "$build/src/tidewrack.chm" "$root/help/tidewrack.chm"; do
    if [ -f "$candidate" ]; then help=$candidate; cp "$help" "$stage/"; break; fi
done
[ -n "$help" ] || echo "No tidewrack.chm yet: the packages go without help."
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' installer/portable-readme.txt >"$stage/readme.txt"

setup=$out/Tidewrack-$version-setup.exe
portable=$out/Tidewrack-$version-portable.zip
defines=(-DVERSION="$version" -DVERSION_QUAD="$version.0.0" -DPROGRAM_DIR="$stage"
         -DICON="$root/resources/icons/program.ico" -DSHELLEXT_CLSID="$clsid"
         -DOUT_FILE="$setup")
[ -n "$help" ] && defines+=(-DHELP_FILE="$stage/tidewrack.chm")
rm -f "$setup" "$portable"
makensis -V2 -INPUTCHARSET UTF8 "${defines[@]}" installer/tidewrack.nsi

(cd "$stage" && zip -q -X -9 "$portable" ./*)
echo "Packages in $out:"
ls -l "$setup" "$portable"
