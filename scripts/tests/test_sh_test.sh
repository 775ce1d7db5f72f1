#!/bin/sh
# Checks that scripts/test.sh ends only what it started:
#   - a Windows program left running in the tests' prefix (by a benchmark or
#     by hand) survives two test runs;
#   - two test runs started side by side in one build tree both pass: the
#     second waits for the first;
#   - the tests run in a copy of the tests' prefix, which the run deletes at
#     its end with its Wine server;
#   - no Wine program or server that a run starts holds the run's lock, also
#     when the run prepares the tests' prefix again (as after a change of
#     make-prefix.sh).
# test.sh runs in a stand-in repository: this one's scripts with a small
# project whose tests run a test program through the emulator and note the
# prefix they ran in. Its prefixes are copies of the tests' own prefix.
#   test_sh_test.sh WORK_DIR PROBE    PROBE: a test program that passes
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
WORK=$1
PROBE=$2

REPO="$WORK/repo"
PREFIXES="$WORK/prefixes"
make_test_sh_repository "$REPO" "$PROBE" "$PREFIXES"

# The tests' prefix of the stand-in: a copy of this run's, to be prepared
# again, with the program of a user running in it.
WINE_DIR="$WORK/wine"
SHARED="$WINE_DIR/wineprefix"
rm -rf "$WINE_DIR"
copy_tests_prefix "$SHARED"
rm -f "$SHARED"/.prepared-*
(
    . "$ROOT/scripts/wine-env.sh"
    . "$ROOT/scripts/prefix-copy.sh"
    WINEPREFIX=$SHARED
    krx_set_copied_settings
    exec wine "$SHARED/drive_c/windows/system32/notepad.exe" </dev/null >"$WORK/program.log" 2>&1
) &
PROGRAM_PID=$!
sleep 2
running "$PROGRAM_PID" || fail "the user's program did not start: $(cat "$WORK/program.log")"

STARTS="$WORK/wine-starts.log"
note_wine_starts "$WORK/bin" "$STARTS"
for run in 1 2; do
    KRX_WINE_DIR="$WINE_DIR" sh "$REPO/scripts/test.sh" </dev/null >"$WORK/run$run.log" 2>&1 &
    eval "RUN${run}_PID=\$!"
done
for run in 1 2; do
    eval "wait \$RUN${run}_PID"
    status=$?
    last=$(tail -n 1 "$WORK/run$run.log")
    [ "$status" -eq 0 ] && [ "$last" = "test.sh: all tests passed; started again after a Wine start failure: 0" ] ||
        fail "test run $run ended with status $status: $(cat "$WORK/run$run.log")"
done
grep -qx "test.sh: another test run is using this build tree; waiting for it to end" "$WORK/run1.log" "$WORK/run2.log" ||
    fail "neither test run waited for the other"
running "$PROGRAM_PID" || fail "a test run ended the program running in the tests' prefix"
grep -qF "wine regedit $SHARED/setup.reg" "$STARTS" || fail "no test run prepared the tests' prefix again: $(cat "$STARTS")"
expect_no_wine_start_holding_a_lock test.sh "$STARTS"

[ "$(wc -l <"$PREFIXES")" -eq 2 ] && [ "$(sort -u "$PREFIXES" | wc -l)" -eq 2 ] ||
    fail "the two runs did not each run their tests in a prefix of their own: $(cat "$PREFIXES")"
while read -r prefix; do
    case "$prefix" in
        "$WINE_DIR"/test-run.*/wineprefix) ;;
        *) fail "the tests ran in $prefix, not in a copy of $SHARED" ;;
    esac
    [ ! -e "$prefix" ] || fail "the run's prefix $prefix is left behind"
done <"$PREFIXES"
LEFT=$(find "$WINE_DIR" -mindepth 1 -maxdepth 1 ! -name wineprefix)
[ -z "$LEFT" ] || fail "the runs left behind: $LEFT"

kill "$PROGRAM_PID" 2>/dev/null
wait "$PROGRAM_PID" 2>/dev/null
(
    . "$ROOT/scripts/wine-env.sh"
    . "$ROOT/scripts/prefix-copy.sh"
    krx_remove_prefix_copy "$SHARED"
)

finish test.sh
