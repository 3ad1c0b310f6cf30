#!/usr/bin/env bash
# Compiles the help sources (UTF-8 HTML in help/) into tidewrack.chm with chmcmd. The compiled
# help is read in the Russian ANSI code page, so the sources are converted to it first.
# Usage: scripts/build_help.sh OUTPUT_CHM
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?output .chm path}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for f in "$root"/help/*; do
    name=$(basename "$f")
    case "$name" in
        *.html|*.hhc|*.hhp)
            iconv -f UTF-8 -t CP1251 "$f" | sed 's/charset=utf-8/charset=windows-1251/' > "$work/$name" ;;
        *) cp "$f" "$work/$name" ;;
    esac
done
(cd "$work" && chmcmd --no-html-scan tidewrack.hhp >chmcmd.log 2>&1) || { cat "$work/chmcmd.log" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
mv "$work/tidewrack.chm" "$out"
