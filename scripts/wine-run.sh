#!/bin/sh
# Runs a Windows executable in the project's headless Wine prefix.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
unset DISPLAY
OUT=$(mktemp)
STATUS=$(mktemp)
trap 'rm -f "$OUT" "$STATUS"' EXIT

# The output goes on as it comes and is kept to see whether there was any.
run() {
    { wine "$@" </dev/null 2>&1; echo $? >"$STATUS"; } | tee "$OUT"
    status=$(cat "$STATUS")
}

run "$@"
# A test program prints before its first case. One that failed without a
# word never ran its cases (Wine could not start it; the last CI run saw one
# such start fail in 0.01 s): it is started once more, and the log says so.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ ! -s "$OUT" ]; then
    echo "$(basename "$1") ended with status $status before printing anything; starting it again" >&2
    run "$@"
fi
# Wine's own messages are silenced: a program that never got to print
# anything still says how it ended.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "$(basename "$1") ended with status $status" >&2
fi
exit "$status"
