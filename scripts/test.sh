#!/bin/sh
# Installs what is missing, builds the x86-64 and i686 trees and runs every
# test under headless Wine. Exits non-zero on any failure; the last line says
# whether all passed and how many test programs Wine could not start at the
# first try.
# The tests run in a copy of the headless prefix with a Wine server of their
# own, which the run ends at the end: programs that a benchmark, another run
# or a user runs in the prefix itself go on. One run at a time uses a build
# tree (its builds and the tests' working folders); a second one waits.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
. "$ROOT/scripts/prefix-copy.sh"
cd "$ROOT"

mkdir -p "$ROOT/build"
exec 9>"$ROOT/build/test.lock"
if ! flock -n 9; then
    echo "test.sh: another test run is using this build tree; waiting for it to end"
    flock 9
fi

# What may start a Wine server, or a service of a package it installs,
# closes the lock: such a server outlives the call that starts it (a Wine
# server as long as any program of its prefix runs), and would keep every
# later run waiting.
# The test of run.sh starts an X server of its own and takes screenshots.
WITH_SCREENSHOT=1 "$ROOT/scripts/setup.sh" 9>&-
"$ROOT/scripts/make-prefix.sh" 9>&-

cmake --preset x64 >/dev/null
cmake --build --preset x64
cmake --preset x86 >/dev/null
cmake --build --preset x86

unset DISPLAY
RUN_DIR=""
trap '[ -z "$RUN_DIR" ] || { krx_remove_prefix_copy "$RUN_DIR/wineprefix" 9>&-; rm -rf "$RUN_DIR"; }' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
RUN_DIR=$(mktemp -d "$KRX_WINE_DIR/test-run.XXXXXX")
krx_copy_prefix "$WINEPREFIX" "$RUN_DIR/wineprefix"
# The emulator of the tests finds the copy here.
export KRX_WINE_DIR="$RUN_DIR"
WINEPREFIX=$(krx_prefix)
# A wineserver started by a test would inherit ctest's pipes and make ctest
# wait for it: start the server and the services detached first.
wineserver -p </dev/null >/dev/null 2>&1 9>&-
krx_set_copied_settings 9>&-
wine wineboot </dev/null >/dev/null 2>&1 9>&-

# The emulator notes here every test program it started again.
export KRX_RETRY_LOG="$ROOT/build/x64/wine-retries.log"
: >"$KRX_RETRY_LOG"

# Cap memory and time so a runaway test fails instead of taking the machine down.
status=0
( ulimit -v 4000000; ctest --preset x64 --timeout 300 -j "$(nproc)" ) 9>&- || status=$?

RETRIES=$(wc -l <"$KRX_RETRY_LOG")
if [ "$RETRIES" -gt 0 ]; then
    echo
    echo "Started again after a Wine start failure:"
    sed 's/^/  /' "$KRX_RETRY_LOG"
fi
if [ "$status" -eq 0 ]; then verdict="all tests passed"; else verdict="tests FAILED"; fi
echo "test.sh: $verdict; started again after a Wine start failure: $RETRIES"
exit "$status"
