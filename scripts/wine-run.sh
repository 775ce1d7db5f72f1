#!/bin/sh
# Runs a Windows executable in the project's headless Wine prefix (in a
# test.sh run, in that run's copy of it); ctest runs every test program
# through it. The output goes on as it comes; the exit
# status is the program's.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
unset DISPLAY
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
NAME=$(basename "$1")

# The output is kept to see whether the program got as far as its test main,
# and shown as it comes until the program ends. It goes to a file, not a
# pipe: the desktop process that the first window of a prefix starts keeps
# that program's output open for as long as any program of the prefix runs,
# and a reader waiting for the end of a pipe would wait for it too.
run() {
    started=$(date +%s%N)
    wine "$@" </dev/null >"$OUT" 2>&1 &
    wine_pid=$!
    tail -n +1 -s 0.1 -f --pid="$wine_pid" "$OUT"
    status=0
    wait "$wine_pid" || status=$?
    milliseconds=$(( ($(date +%s%N) - started) / 1000000 ))
}

# Wine could not start the program: its loader was ended by a signal
# (SIGQUIT when the server went away as it connected, SIGABRT when it could
# not reserve its address space, SIGSEGV when it could not place itself in
# memory) within about a second, and the test main printed nothing. The
# program's own faults end it with their own status (5 for an access
# violation, 3 for an abort), never by a signal, and are not retried.
wine_start_failed() {
    case "$status" in 131|134|139) ;; *) return 1 ;; esac
    [ "$milliseconds" -le 2000 ] && ! grep -q '^\[==========\]' "$OUT"
}

run "$@"
if wine_start_failed; then
    first="status $status after $milliseconds ms"
    echo "$NAME: Wine could not start it ($first); starting it again" >&2
    run "$@"
    # test.sh lists every program started twice, however the second start ended.
    [ -z "${KRX_RETRY_LOG:-}" ] || echo "$NAME: Wine could not start it ($first); the second start ended with status $status" >>"$KRX_RETRY_LOG"
fi
# A test program that ran its cases ends with the test main's summary. One
# that ended with status 0 before it (a call of exit, or Wine ending it when
# its server went away) did not run them all.
if [ "$status" -eq 0 ] && ! grep -q '^\[  PASSED  \]' "$OUT"; then
    echo "$NAME ended with status 0 before the summary of its cases" >&2
    exit 1
fi
# Wine's own messages are silenced: a program that never got to print
# anything still says how it ended.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "$NAME ended with status $status" >&2
fi
exit "$status"
