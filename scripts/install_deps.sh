#!/usr/bin/env bash
# Installs from Debian's packages whatever the build and the tests need and the machine lacks.
set -euo pipefail

# fonts-wine gives Wine the Marlett font of the title-bar buttons (without it they show as
# letters); fonts-wqy-microhei draws Chinese and Japanese file names instead of boxes.
packages=(cmake ninja-build g++ googletest mingw-w64 mingw-w64-tools wine wine64 xvfb x11-utils
          imagemagick fdupes jdupes rmlint xauth fp-utils fonts-wine fonts-wqy-microhei)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -q
    $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
