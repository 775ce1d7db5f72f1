#!/bin/sh
# Checks how a test of the scripts ends, run by hand with nothing of ctest
# in its environment: with status 0 and a line saying so when every check
# passed; with the status ctest counts as skipped and a line saying it was
# skipped when a check was passed over; with status 1 when one failed.
#   script_test_kit_test.sh WORK_DIR SKIP_STATUS
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
WORK=$1
EXPECTED_SKIP_STATUS=$2

# The checks of a test (a line of shell), its status and its last line.
while IFS='|' read -r checks status last_line; do
    env -i PATH="$PATH" sh -c '
        ROOT=$1
        . "$ROOT/scripts/tests/script_test_kit.sh"
        eval "$2"
        finish probe' sh "$ROOT" "$checks" >"$WORK/by-hand.log" 2>&1
    ended=$?
    [ "$ended" -eq "$status" ] && [ "$(tail -n 1 "$WORK/by-hand.log")" = "$last_line" ] ||
        fail "a test whose checks were \"$checks\" ended with status $ended, not $status and \"$last_line\": $(cat "$WORK/by-hand.log")"
done <<EOF
:|0|probe: all checks passed
pass_over "no user to try"|$EXPECTED_SKIP_STATUS|probe: the other checks passed; 1 passed over: skipped (status $EXPECTED_SKIP_STATUS)
pass_over "no user to try"; pass_over "no folder to try"|$EXPECTED_SKIP_STATUS|probe: the other checks passed; 2 passed over: skipped (status $EXPECTED_SKIP_STATUS)
pass_over "no user to try"; fail "a wrong result"|1|FAILED: a wrong result
EOF

finish script_test_kit.sh
