#!/usr/bin/env bash
# The disk-usage walk (tidewrack-scan --usage) against du -s, ncdu -o and gdu -n on a generated
# tree of about a million entries, warm cache: time ratios and peak memory per entry, measured
# round after round in one run so that a busy machine slows every tool alike. Then the list's
# work on a folder of 100,000 entries: showing it and sorting it by every column.
# usage: bench/usage/run.sh [--tree DIR] [--rounds N] [--scan PATH_TO_TIDEWRACK_SCAN]
# Without --scan a release build is made in $TMPDIR/tidewrack-usage-bench-build.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/bench/usage
tree="${TMPDIR:-/tmp}/tidewrack-usage-tree"
rounds=3
scan=""
while [ $# -gt 0 ]; do
    case "$1" in
        --tree) tree=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        --scan) scan=$2; shift 2 ;;
        *) echo "usage: $0 [--tree DIR] [--rounds N] [--scan PATH]" >&2; exit 2 ;;
    esac
done

command -v ncdu >/dev/null && command -v gdu >/dev/null || apt-get install -y ncdu gdu

build="${TMPDIR:-/tmp}/tidewrack-usage-bench-build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target tidewrack-scan >/dev/null
[ -n "$scan" ] || scan="$build/src/tidewrack-scan"
c++ -O2 -std=c++20 -I "$root/src" -I "$root/tests" "$here/show_sort_bench.cpp" "$build/src/libtw_engine.a" \
    "$build/src/libtw_platform.a" "$build/src/libtw_base.a" -o "$build/show_sort_bench"

echo "== tree: $tree"
python3 "$here/make_tree.py" "$tree"
entries=$(( $("$scan" --usage "$tree" --depth 0 | tail -1 | cut -f2) + 1 ))
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
du -s "$tree" >/dev/null  # warm the cache for everyone
printf 'entries: %s\n\n' "$entries"

tools=(
    "tidewrack=$scan --usage $tree --depth 0"
    "du=du -s $tree"
    "ncdu=ncdu -0 -o /dev/null $tree"
    "gdu=gdu -n -p $tree"
)
# The same tools on an empty folder: what each needs before it holds any entry.
bases=()
for tool in "${tools[@]}"; do
    bases+=("${tool%%=*}=${tool#*=}")
done
declare -A wall cpu peak base
while read -r label w c p; do wall[$label]=$w; cpu[$label]=$c; peak[$label]=$p; done \
    < <(python3 "$here/measure.py" "$rounds" "${tools[@]}")
while read -r label _ _ p; do base[$label]=$p; done \
    < <(python3 "$here/measure.py" 1 "${bases[@]//$tree/$empty}")

printf '%-10s %9s %8s %9s %8s %11s %11s %13s\n' tool "wall s" "/ du" "cpu s" "/ du" "peak MB" \
    "B/entry" "B/entry above"
for label in tidewrack du ncdu gdu; do
    printf '%-10s %9.2f %8.2f %9.2f %8.2f %11.1f %11.1f %13.1f\n' "$label" "${wall[$label]}" \
        "$(echo "${wall[$label]} / ${wall[du]}" | bc -l)" "${cpu[$label]}" \
        "$(echo "${cpu[$label]} / ${cpu[du]}" | bc -l)" \
        "$(echo "${peak[$label]} / 1048576" | bc -l)" \
        "$(echo "${peak[$label]} / $entries" | bc -l)" \
        "$(echo "(${peak[$label]} - ${base[$label]}) / $entries" | bc -l)"
done
echo "(ncdu -o writes the tree out as it reads it and keeps no tree in memory; du keeps none either)"
echo
echo "== a folder of 100,000 entries"
"$build/show_sort_bench"
