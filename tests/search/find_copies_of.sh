#!/usr/bin/env bash
# tidewrack-scan --find-copies-of lists exactly the files whose whole contents equal the reference:
# files with the same size and the same head but another tail are left out, and so is the
# reference itself.
# Usage: find_copies_of.sh SCAN_COMMAND... (for the Windows build: wine tidewrack-scan.exe)
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 SCAN_COMMAND..." >&2; exit 2; }
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# Paths as the program takes them: Windows paths under Wine.
native_path() {
    if [ "$1" = wine ]; then winepath -w "$2"; else printf '%s' "$2"; fi
}

mkdir -p "$tree/a/deeper" "$tree/b"
head -c 300000 /dev/urandom >"$tree/reference.bin"
cp "$tree/reference.bin" "$tree/a/copy one.bin"
cp "$tree/reference.bin" "$tree/a/deeper/copy two.dat"
# Same size and the same first 299 999 bytes, another last byte.
{ head -c 299999 "$tree/reference.bin"; printf '\x01'; } >"$tree/b/other tail.bin"
# Same head, longer.
{ cat "$tree/reference.bin"; printf 'x'; } >"$tree/b/longer.bin"
# Same size, another first byte.
{ printf '\x01'; tail -c 299999 "$tree/reference.bin"; } >"$tree/b/other head.bin"
: >"$tree/b/empty.bin"

report=$("$@" --find-copies-of "$(native_path "$1" "$tree/reference.bin")" \
    "$(native_path "$1" "$tree")" | tr -d '\r')
found=$(awk -F'\t' '$1 == "find" { print $2 }' <<<"$report" | sed 's#.*[/\\]##' | sort)
expected=$(printf '%s\n' "copy one.bin" "copy two.dat")
if [ "$found" != "$expected" ]; then
    echo "expected exactly the two copies, the search reported:"
    echo "$report"
    exit 1
fi
if ! grep -qx $'total\t2' <<<"$report"; then
    echo "expected a total of 2:"
    echo "$report"
    exit 1
fi
echo "find copies: ok"
