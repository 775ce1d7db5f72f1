#!/bin/sh
# Runs a Windows executable in the project's headless Wine prefix.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
unset DISPLAY
exec wine "$@" </dev/null
