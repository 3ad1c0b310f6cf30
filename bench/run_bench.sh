#!/usr/bin/env bash
# Benchmarks of the search engine against other tools (see run_bench.py for what is measured).
# usage: bench/run_bench.sh [--scan PATH_TO_TIDEWRACK_SCAN] [run_bench.py options...]
# Without --scan a release build is made in $TMPDIR/tidewrack-bench-build. The peers are
# installed from Debian when missing (as root).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

peers=(jdupes rdfind rmlint fdupes duff)
missing=()
for tool in "${peers[@]}"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get install -y "${missing[@]}"
    else
        echo "missing: ${missing[*]} (apt-get install -y ${missing[*]})" >&2
        exit 2
    fi
fi

args=("$@")
scan=""
for ((i = 0; i < ${#args[@]}; i++)); do
    if [ "${args[$i]}" = --scan ]; then scan=${args[$((i + 1))]}; fi
done
if [ -z "$scan" ]; then
    build="${TMPDIR:-/tmp}/tidewrack-bench-build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target tidewrack-scan >/dev/null
    args+=(--scan "$build/src/tidewrack-scan")
fi
exec python3 "$root/bench/run_bench.py" "${args[@]}"
