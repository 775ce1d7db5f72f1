#!/bin/sh
# Runs one of the programs under Wine:
#   scripts/run.sh horvane|penbox|exhibra [FILE] [--screenshot OUT.png] [--seconds N]
# The program's name may be written in any case (Exhibra, Horvane, penbox).
# With a display the program opens there. With none, the script starts its own
# Xvfb, lets the program run for a few seconds, saves a screenshot of Wine's
# virtual desktop (default: PROGRAM.png), and stops both.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: scripts/run.sh horvane|penbox|exhibra [FILE] [--screenshot OUT.png] [--seconds N]" >&2; exit 2; }

[ $# -ge 1 ] || usage
PROGRAM=$(printf '%s' "$1" | tr 'A-Z' 'a-z'); shift
case "$PROGRAM" in horvane|penbox|exhibra) ;; *) usage ;; esac
FILE=""; SHOT=""; SECONDS_TO_RUN=5
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot) [ $# -ge 2 ] || usage; SHOT=$2; shift 2 ;;
        --seconds) [ $# -ge 2 ] || usage; SECONDS_TO_RUN=$2; shift 2 ;;
        -*) usage ;;
        *) FILE=$1; shift ;;
    esac
done

WITH_SCREENSHOT=1 "$ROOT/scripts/setup.sh"
cd "$ROOT"
cmake --preset x64 >/dev/null
cmake --build --preset x64

# The executable of the program in folder $1 of the build, whatever the case
# of its file name (the samples are Horvane.exe and Penbox.exe).
program_exe() {
    find "$ROOT/build/x64/$1" -maxdepth 1 -iname "$1.exe" 2>/dev/null | head -n 1
}
EXE=$(program_exe "$PROGRAM")
if [ -z "$EXE" ]; then
    echo "run.sh: $PROGRAM is not built yet; nothing to run." >&2
    exit 1
fi

# The working folder the programs expect: the language file below
# Samples\LangConfigs, the samples the demo browser starts, its data files.
RUNDIR="$ROOT/build/run"
mkdir -p "$RUNDIR/Samples"
[ -d "$ROOT/data" ] && cp -R "$ROOT/data/." "$RUNDIR/"
for sample in horvane penbox; do
    SAMPLE_EXE=$(program_exe "$sample")
    [ -n "$SAMPLE_EXE" ] && cp "$SAMPLE_EXE" "$RUNDIR/Samples/"
done
if [ -n "$FILE" ]; then
    FILE=$(cd "$(dirname "$FILE")" && pwd)/$(basename "$FILE")
fi

export WINEPREFIX="$ROOT/build/wineprefix-desktop"
. "$ROOT/scripts/wine-env.sh"
"$ROOT/scripts/make-prefix.sh" desktop
cd "$RUNDIR"

if [ -n "${DISPLAY:-}" ] && [ -z "$SHOT" ]; then
    exec wine "$EXE" ${FILE:+"$FILE"} </dev/null
fi

[ -n "$SHOT" ] || SHOT="$ROOT/$PROGRAM.png"
case "$SHOT" in /*) ;; *) SHOT="$ROOT/$SHOT" ;; esac
XVFB_PID=""
cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    FD_FILE=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$FD_FILE" 2>/dev/null &
    XVFB_PID=$!
    while [ ! -s "$FD_FILE" ]; do sleep 0.1; done
    export DISPLAY=":$(head -n1 "$FD_FILE")"
    rm -f "$FD_FILE"
fi
wine "$EXE" ${FILE:+"$FILE"} </dev/null >/dev/null 2>&1 &
sleep "$SECONDS_TO_RUN"
xwd -root -silent | convert xwd:- "png:$SHOT"
echo "run.sh: screenshot saved to $SHOT"
