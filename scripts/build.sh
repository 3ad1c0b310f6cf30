#!/usr/bin/env bash
# Configures and builds. Usage: scripts/build.sh native|win [BUILD_DIR]
# native: the engine, tidewrack-scan and the engine tests for Linux, with ASan and UBSan.
# win:    everything for Windows x64 with mingw-w64 (program, shell extension, all tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?native or win}
werror=${TW_WERROR:-OFF}
[ "${CI:-}" = "true" ] && werror=ON

# A compiler cache, when the machine has one, shares objects between checkouts of the tree.
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=1
fi

case "$kind" in
    native)
        dir=${2:-$root/build/native}
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON \
            -DTW_WERROR="$werror" "${launcher[@]}" >/dev/null ;;
    win)
        dir=${2:-$root/build/win}
        cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
            -DTW_WERROR="$werror" "${launcher[@]}" >/dev/null ;;
    *) echo "usage: $0 native|win [BUILD_DIR]" >&2; exit 2 ;;
esac
cmake --build "$dir" -j "$(nproc)"
