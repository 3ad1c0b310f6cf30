#!/usr/bin/env bash
# Benchmarks of the search engine, printed as ratios measured in one run so that a busy machine
# shifts every figure alike:
#   - the search walk (tidewrack-scan, no pass) against a bare listing of the tree (find);
#   - duplicate detection (tidewrack-scan --duplicates) against fdupes, jdupes and rmlint.
# usage: bench/run_bench.sh [--scale N] [--scan PATH_TO_TIDEWRACK_SCAN] [--tree DIR]
# Without --scan a release build is made in $TMPDIR/tidewrack-bench-build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scale=1
scan=""
tree="${TMPDIR:-/tmp}/tidewrack-bench-tree"
while [ $# -gt 0 ]; do
    case "$1" in
        --scale) scale=$2; shift 2 ;;
        --scan) scan=$2; shift 2 ;;
        --tree) tree=$2; shift 2 ;;
        *) echo "usage: $0 [--scale N] [--scan PATH] [--tree DIR]" >&2; exit 2 ;;
    esac
done

if [ -z "$scan" ]; then
    build="${TMPDIR:-/tmp}/tidewrack-bench-build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTW_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target tidewrack-scan >/dev/null
    scan="$build/src/tidewrack-scan"
fi

python3 "$root/bench/make_tree.py" "$tree" --scale "$scale"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Tools that drop report files in the working folder (rmlint) drop them here.
tree=$(cd "$tree" && pwd)
cd "$out"

# Best of three runs, in seconds; the first run warms the page cache for everyone.
best() {
    local best_time=""
    for _ in 1 2 3; do
        local start end elapsed
        start=$(date +%s.%N)
        "$@" >"$out/last" 2>/dev/null || true
        end=$(date +%s.%N)
        elapsed=$(echo "$end - $start" | bc -l)
        if [ -z "$best_time" ] || [ "$(echo "$elapsed < $best_time" | bc -l)" = 1 ]; then
            best_time=$elapsed
        fi
    done
    echo "$best_time"
}
ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
secs() { printf '%.3f' "$1"; }

find "$tree" >/dev/null  # warm the cache
t_find=$(best find "$tree" -printf '%s %T@ %p\n')
t_walk=$(best "$scan" "$tree")
files=$(tail -1 "$out/last" | cut -f2)

t_scan=$(best "$scan" --duplicates "$tree")
ours=$(grep -c '^duplicates' "$out/last" || true)
t_fdupes=$(best fdupes -r -q "$tree")
theirs_fdupes=$(grep -c . "$out/last" || true)
sets_fdupes=$(grep -c '^$' "$out/last" || true)
t_jdupes=$(best jdupes -r -q "$tree")
t_rmlint=$(best rmlint --no-progress -o fdupes:stdout "$tree")

printf '\nfiles analysed: %s\n' "$files"
printf '%-40s %8s s\n' "find (bare listing)" "$(secs "$t_find")"
printf '%-40s %8s s\n' "tidewrack-scan, walk only" "$(secs "$t_walk")"
printf '%-40s %8s\n' "ratio walk / find" "$(ratio "$t_walk" "$t_find")"
echo
printf '%-40s %8s s\n' "tidewrack-scan --duplicates" "$(secs "$t_scan")"
printf '%-40s %8s s\n' "fdupes -r" "$(secs "$t_fdupes")"
printf '%-40s %8s s\n' "jdupes -r" "$(secs "$t_jdupes")"
printf '%-40s %8s s\n' "rmlint" "$(secs "$t_rmlint")"
printf '%-40s %8s\n' "ratio tidewrack / fdupes" "$(ratio "$t_scan" "$t_fdupes")"
printf '%-40s %8s\n' "ratio tidewrack / jdupes" "$(ratio "$t_scan" "$t_jdupes")"
printf '%-40s %8s\n' "ratio tidewrack / rmlint" "$(ratio "$t_scan" "$t_rmlint")"
printf '\nduplicate rows: tidewrack %s, fdupes %s (in %s sets)\n' "$ours" \
    "$theirs_fdupes" "$sets_fdupes"
