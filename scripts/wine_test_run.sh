#!/usr/bin/env bash
# Runs one Windows test program under Wine for ctest (the cross build's emulator). Under load,
# Wine now and then ends a program at its very start, before it prints a thing, and now and then
# fails in the system's loader while the process exits, after every test has passed ("Inconsistency
# detected by ld.so: dl-fini.c"). Such a run is tried once more, and that run's result stands.
# A program that failed in any other way is never run again: its failure is the test's.
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() {
    wine "$@" 2> >(tee "$err" >&2) | tee "$out"
    return "${PIPESTATUS[0]}"
}
silent_start() { [ ! -s "$out" ] && [ ! -s "$err" ]; }
failed_at_exit() {
    grep -q 'Inconsistency detected by ld.so: dl-fini.c' "$out" "$err" &&
        grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"
}
run "$@"
rc=$?
if [ "$rc" -ne 0 ] && { silent_start || failed_at_exit; }; then
    echo "wine ended the program (exit $rc) at its start or in its exit, not in a test; running it once more" >&2
    run "$@"
    rc=$?
fi
exit "$rc"
