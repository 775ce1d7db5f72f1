#!/bin/sh
# Installs what is missing, builds the x86-64 and i686 trees and runs every
# test under headless Wine. Exits non-zero on any failure; the last line says
# whether all passed and how many test programs Wine could not start at the
# first try.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
"$ROOT/scripts/setup.sh"
"$ROOT/scripts/make-prefix.sh"

cmake --preset x64 >/dev/null
cmake --build --preset x64
cmake --preset x86 >/dev/null
cmake --build --preset x86

. "$ROOT/scripts/wine-env.sh"
unset DISPLAY
# A wineserver started by a test would inherit ctest's pipes and make ctest
# wait for it: start the server and the services detached first.
wineserver -p </dev/null >/dev/null 2>&1 || true  # already running for this prefix
wine wineboot </dev/null >/dev/null 2>&1
trap 'wineserver -k </dev/null >/dev/null 2>&1; wineserver -w </dev/null >/dev/null 2>&1' EXIT

# The emulator notes here every test program it started again.
export KRX_RETRY_LOG="$ROOT/build/x64/wine-retries.log"
: >"$KRX_RETRY_LOG"

# Cap memory and time so a runaway test fails instead of taking the machine down.
status=0
( ulimit -v 4000000; ctest --preset x64 --timeout 300 -j "$(nproc)" ) || status=$?

RETRIES=$(wc -l <"$KRX_RETRY_LOG")
if [ "$RETRIES" -gt 0 ]; then
    echo
    echo "Started again after a Wine start failure:"
    sed 's/^/  /' "$KRX_RETRY_LOG"
fi
if [ "$status" -eq 0 ]; then verdict="all tests passed"; else verdict="tests FAILED"; fi
echo "test.sh: $verdict; started again after a Wine start failure: $RETRIES"
exit "$status"
