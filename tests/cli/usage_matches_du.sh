#!/usr/bin/env bash
# tidewrack-scan --usage against du on a generated tree without hard links: the byte totals of
# the folder and of each entry below it agree with du --apparent-size -sb, less the bytes du
# counts for the folder entries themselves (a folder's size is the sum of its files here, as in
# a Windows listing), and the entry count with find.
# usage: usage_matches_du.sh PATH_TO_TIDEWRACK_SCAN
set -euo pipefail
scan=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/a/b/c" "$tree/.cache/deep" "$tree/empty" "$tree/Русские имена"
printf 'x' >"$tree/a/one"
head -c 8192 /dev/zero >"$tree/a/b/two"
head -c 12345 /dev/urandom >"$tree/a/b/c/three"
head -c 700 /dev/urandom >"$tree/.cache/deep/.hidden"
head -c 99 /dev/urandom >"$tree/Русские имена/файл.txt"
: >"$tree/zero"
truncate -s 5G "$tree/sparse-over-4GiB"  # a 64-bit size that takes no room
for i in $(seq 1 300); do head -c "$i" /dev/zero >"$tree/a/b/many-$i"; done

# Bytes of the files below $1: du's apparent total less what it counts for the folders.
files_bytes() {
    local all folders
    all=$(du --apparent-size -sb "$1" | cut -f1)
    folders=$(find "$1" -type d -printf '%s\n' | awk '{s += $1} END {print s + 0}')
    echo $((all - folders))
}

out=$("$scan" --usage "$tree")
fail=0
check() {
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: tidewrack-scan $2, expected $3"
        fail=1
    fi
}

first=$(echo "$out" | head -1)
check "first line path" "$(echo "$first" | cut -f2)" "$tree"
check "total bytes" "$(echo "$first" | cut -f3)" "$(files_bytes "$tree")"
check "share of the first line" "$(echo "$first" | cut -f6)" "100.0"
check "entries" "$(echo "$out" | tail -1)" "$(printf 'total\t%s' "$(find "$tree" -mindepth 1 | wc -l)")"
check "lines at depth 1" "$(echo "$out" | grep -c '^usage')" "$(( $(find "$tree" -mindepth 1 -maxdepth 1 | wc -l) + 1 ))"
while IFS=$'\t' read -r kind path size _; do
    [ "$kind" = usage ] || continue
    check "$path" "$size" "$(files_bytes "$path")"
done <<<"$out"

# Largest first by size on disk.
sorted=$(echo "$out" | sed '1d;$d' | cut -f4 | sort -rn)
check "order" "$(echo "$out" | sed '1d;$d' | cut -f4)" "$sorted"

deep=$("$scan" --usage "$tree" --depth 3 | grep -c '^usage')
check "lines at depth 3" "$deep" "$(( $(find "$tree" -mindepth 1 -maxdepth 3 | wc -l) + 1 ))"

if "$scan" --usage "$tree/zero" >/dev/null 2>&1; then
    echo "FAIL a file is not a folder to analyse"
    fail=1
fi
[ "$fail" = 0 ] && echo "tidewrack-scan --usage agrees with du and find"
exit "$fail"
