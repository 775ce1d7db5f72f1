#!/bin/sh
# Runs a Windows executable in the project's headless Wine prefix.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
unset DISPLAY
wine "$@" </dev/null
status=$?
# Wine's own messages are silenced: a program that never got to print
# anything (it could not be started, or died at once) still says how it ended.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "$(basename "$1") ended with status $status" >&2
fi
exit "$status"
