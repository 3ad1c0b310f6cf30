#!/usr/bin/env bash
# Runs one Windows test program under Wine for ctest (the cross build's emulator). Under load,
# Wine now and then ends a program at its very start, before it prints a thing; such a run is
# tried once more. A program that printed anything and failed is never run again: its failure is
# the test's.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() {
    wine "$@" 2> >(tee "$err" >&2) | tee "$out"
    return "${PIPESTATUS[0]}"
}
run "$@"
rc=$?
if [ "$rc" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine ended the program at its start (exit $rc) without a word; running it once more" >&2
    run "$@"
    rc=$?
fi
exit "$rc"
