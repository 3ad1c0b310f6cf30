#!/usr/bin/env bash
# A duplicate search of the Windows build under Wine reads every candidate to its end. Afterwards
# the files' access times, as Linux itself reports them, are those they had before the search.
# Usage: duplicate_search_access_times.sh TIDEWRACK_SCAN_EXE (Wine's environment already set)
set -euo pipefail
scan=${1:?tidewrack-scan.exe}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

head -c 200000 /dev/zero | tr '\0' 'a' >"$tree/one.bin"
cp "$tree/one.bin" "$tree/two.bin"
cp "$tree/one.bin" "$tree/three.bin"
# Same size, same head, a different end: read to the end and left out.
{ head -c 199999 "$tree/one.bin"; printf 'z'; } >"$tree/tail.bin"
touch -a -m -d '2015-06-01 12:00:00' "$tree"/*.bin
before=$(stat -c '%n %X' "$tree"/*.bin)

report=$(wine "$scan" --duplicates "$(winepath -w "$tree")\\")
found=$(grep -c '^duplicates' <<<"$report" || true)
if [ "$found" -ne 3 ]; then
    echo "expected three identical files, the search reported:"
    echo "$report"
    exit 1
fi

after=$(stat -c '%n %X' "$tree"/*.bin)
if [ "$before" != "$after" ]; then
    echo "access times changed by the search:"
    diff <(echo "$before") <(echo "$after") || true
    exit 1
fi
echo "access times kept: $after"
